#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace lib
{

/// The main window's callbacks that give a result: QML signals cannot return one, so the window calls these.
class WindowResultCallbacks final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window facade")

public:
    using PasswordHint = std::function<QString(const QString&, int)>;

    WindowResultCallbacks(PasswordHint password_hint, QObject* parent);

    Q_INVOKABLE [[nodiscard]] QString password_hint(const QString& password, int min_length) const;

private:
    PasswordHint m_password_hint;
};

} // namespace lib
