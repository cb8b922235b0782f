#include "lib/window/window_signal_relay.h"

namespace lib
{

WindowSignalRelay::WindowSignalRelay(QObject* sender, const QMetaMethod& signal, Receiver receiver, QObject* parent)
    : QObject(parent)
    , m_signal(signal)
    , m_receiver(std::move(receiver))
{
    if (!sender || !signal.isValid() || signal.methodType() != QMetaMethod::Signal)
        return;
    // The first index past QObject's own methods is this relay's one virtual slot.
    m_connected = QMetaObject::connect(sender,
        signal.methodIndex(),
        this,
        QObject::staticMetaObject.methodCount(),
        Qt::DirectConnection,
        nullptr);
}

bool WindowSignalRelay::connected() const
{
    return m_connected;
}

int WindowSignalRelay::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id == 0) {
        QVariantList values;
        for (int i = 0; i < m_signal.parameterCount(); ++i)
            values.append(QVariant(m_signal.parameterMetaType(i), arguments[i + 1]));
        if (m_receiver)
            m_receiver(values);
    }
    return id - 1;
}

} // namespace lib
