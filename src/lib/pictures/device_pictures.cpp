#include "lib/pictures/device_pictures.h"

#include "lib/pictures/device_picture_images.h"

#include <QQmlEngine>
#include <QString>

namespace lib
{

DevicePictures::DevicePictures(QQmlEngine* engine)
{
    const QString images = QStringLiteral("devicepicture");
    if (engine && !engine->imageProvider(images))
        engine->addImageProvider(images, new DevicePictureImages(engine));
}

DevicePictures* DevicePictures::create(QQmlEngine* engine, QJSEngine* script_engine)
{
    (void)script_engine;
    return new DevicePictures(engine);
}

void DevicePictures::widget_made()
{
    ++m_alive;
    if (m_alive > many_above)
        set_many(true);
}

void DevicePictures::widget_gone()
{
    if (m_alive > 0)
        --m_alive;
}

void DevicePictures::set_many(bool many)
{
    if (many == m_many)
        return;
    m_many = many;
    Q_EMIT many_changed();
}

} // namespace lib
