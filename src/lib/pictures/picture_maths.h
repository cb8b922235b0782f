#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// The geometry the device pictures compute: fitted path commands, ellipse commands and the layers of box-shaped
/// parts.
class PictureMaths : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PictureMaths(QObject* parent = nullptr);

    Q_INVOKABLE [[nodiscard]] QString
    fitted_path(const QString& commands, const QRectF& view_box, double width, double height, double stroke) const;
    Q_INVOKABLE [[nodiscard]] QString ellipse_path(double width, double height) const;
    /// Each layer a map of x, y, width, height and radius, farthest first.
    Q_INVOKABLE [[nodiscard]] QVariantList
    slab_top_layers(const QRectF& face, double radius, double depth, int layers) const;
    Q_INVOKABLE [[nodiscard]] QVariantList
    slab_side_layers(const QRectF& face, double radius, double depth, int layers) const;
};

} // namespace lib
