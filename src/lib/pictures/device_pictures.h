#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace lib
{

/// Counts the device picture widgets alive in one engine and tells them when there are many: then each shows the
/// shared image of its picture (image://devicepicture/, served by DevicePictureImages, which it makes available to
/// its engine) instead of a drawing of its own. Once many, always many for that engine: the pages of a large network
/// come and go, and each visit would otherwise draw the first pictures with shapes again before turning them into
/// images. A network small enough never to get there keeps the drawings.
class DevicePictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool many READ many NOTIFY many_changed)

public:
    /// More widgets than this alive at once are many.
    static constexpr int many_above = 100;

    /// Gives `engine` the picture images when it has none yet.
    explicit DevicePictures(QQmlEngine* engine);

    /// The engine's one instance.
    static DevicePictures* create(QQmlEngine* engine, QJSEngine* script_engine);

    [[nodiscard]] bool many() const
    {
        return m_many;
    }
    [[nodiscard]] int alive() const
    {
        return m_alive;
    }

    Q_INVOKABLE void widget_made();
    Q_INVOKABLE void widget_gone();

Q_SIGNALS:
    void many_changed();

private:
    void set_many(bool many);

    int m_alive = 0;
    bool m_many = false;
};

} // namespace lib
