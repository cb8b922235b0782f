#include "support/property_watch.h"

#include <QMetaProperty>
#include <QSignalSpy>

namespace test
{

namespace
{

/// A signal spy that also calls a function as the signal arrives. QSignalSpy receives the signal through its first
/// own method, so no meta-object of our own is needed.
class CallingSpy : public QSignalSpy
{
public:
    CallingSpy(QObject* watched, const QMetaMethod& signal, std::function<void()> on_signal)
        : QSignalSpy(watched, signal)
        , m_on_signal(std::move(on_signal))
    {
    }

    int qt_metacall(QMetaObject::Call call, int method, void** arguments) override
    {
        if (call == QMetaObject::InvokeMetaMethod && method == QObject::staticMetaObject.methodCount())
            m_on_signal();
        return QSignalSpy::qt_metacall(call, method, arguments);
    }

private:
    std::function<void()> m_on_signal;
};

} // namespace

PropertyWatch::PropertyWatch(QObject* watched, std::function<void(const QByteArray&)> on_change)
{
    const QMetaObject* meta = watched->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal())
            continue;
        const QByteArray name = property.name();
        m_spies.push_back(std::make_unique<CallingSpy>(watched, property.notifySignal(), [on_change, name] {
            on_change(name);
        }));
    }
}

PropertyWatch::~PropertyWatch() = default;

} // namespace test
