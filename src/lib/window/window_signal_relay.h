#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QVariantList>

#include <functional>

namespace lib
{

/// Forwards one signal declared in QML to a C++ function as a list of argument values. QML signals have no C++
/// signature to connect to, so this receiver takes the raw call the way QSignalSpy does.
class WindowSignalRelay final : public QObject
{
public:
    using Receiver = std::function<void(const QVariantList&)>;

    /// Connects at once; `connected()` tells whether the sender has that signal.
    WindowSignalRelay(QObject* sender, const QMetaMethod& signal, Receiver receiver, QObject* parent);

    [[nodiscard]] bool connected() const;

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

private:
    QMetaMethod m_signal;
    Receiver m_receiver;
    bool m_connected = false;
};

} // namespace lib
