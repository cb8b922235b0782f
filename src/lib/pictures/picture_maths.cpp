#include "lib/pictures/picture_maths.h"

#include "lib/pictures/path_fit.h"
#include "lib/pictures/slab_geometry.h"

#include <QVariantMap>

namespace lib
{

namespace
{

Slab slab_of(const QRectF& face, double radius, double depth, int layers)
{
    return Slab{face.x(), face.y(), face.width(), face.height(), radius, depth, layers};
}

QVariantList to_list(const std::vector<SlabLayer>& layers)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(layers.size()));
    for (const SlabLayer& layer : layers)
        list.append(QVariantMap{{QStringLiteral("x"), layer.x},
            {QStringLiteral("y"), layer.y},
            {QStringLiteral("width"), layer.width},
            {QStringLiteral("height"), layer.height},
            {QStringLiteral("radius"), layer.radius}});
    return list;
}

} // namespace

PictureMaths::PictureMaths(QObject* parent)
    : QObject(parent)
{
}

QString PictureMaths::fitted_path(const QString& commands,
    const QRectF& view_box,
    double width,
    double height,
    double stroke) const
{
    const QByteArray text = commands.toUtf8();
    const ViewBox box{view_box.x(), view_box.y(), view_box.width(), view_box.height()};
    return QString::fromStdString(fit_path(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
        box,
        width,
        height,
        stroke));
}

QString PictureMaths::ellipse_path(double width, double height) const
{
    return QString::fromStdString(ellipse_commands(width, height));
}

QVariantList PictureMaths::slab_top_layers(const QRectF& face, double radius, double depth, int layers) const
{
    return to_list(lib::slab_top_layers(slab_of(face, radius, depth, layers)));
}

QVariantList PictureMaths::slab_side_layers(const QRectF& face, double radius, double depth, int layers) const
{
    return to_list(lib::slab_side_layers(slab_of(face, radius, depth, layers)));
}

} // namespace lib
