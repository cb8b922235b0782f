#include "lib/window/window_root_access.h"

#include "lib/window/window_image_provider.h"
#include "lib/window/window_member.h"
#include "lib/window/window_signal_relay.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QQmlEngine>

#include <string_view>

namespace lib
{

WindowRootAccess::~WindowRootAccess() = default;

QVariant WindowRootAccess::read(const char* name) const
{
    const QObject* root = root_object();
    if (!root)
        return {};
    const int index = property_index(*root, name);
    // A name the root does not declare may still be a dynamic property.
    return index >= 0 ? root->metaObject()->property(index).read(root) : root->property(name);
}

int WindowRootAccess::property_index(const QObject& root, const char* name) const
{
    if (m_indexed_root != &root) {
        m_property_indexes.clear();
        m_indexed_root = &root;
    }
    auto found = m_property_indexes.find(std::string_view(name));
    if (found == m_property_indexes.end())
        found = m_property_indexes.emplace(name, root.metaObject()->indexOfProperty(name)).first;
    return found->second;
}

QImage WindowRootAccess::read_image(const char* name) const
{
    const WindowImageProvider* store = image_store();
    return store ? store->image(QString::fromLatin1(name)) : QImage();
}

void WindowRootAccess::write(const char* name, const QVariant& value)
{
    QObject* root = root_object();
    if (!root)
        return;
    const QVariant current = read(name);
    if (current.metaType() == value.metaType() && current == value)
        return;
    root->setProperty(name, value);
}

void WindowRootAccess::write_image(const char* name, const QImage& image)
{
    WindowImageProvider* store = image_store();
    if (!store)
        return;
    write(name, store->store(QString::fromLatin1(name), image));
}

void WindowRootAccess::attach_model(const char* name, QObject* model)
{
    QObject* root = root_object();
    if (!root || !model)
        return;
    // The facade owns its models; QML only borrows them.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    root->setProperty(name, QVariant::fromValue(model));
}

void WindowRootAccess::relay_root_signals(const std::vector<WindowMember>& members, QObject* owner)
{
    QObject* root = root_object();
    if (!root)
        return;
    const QMetaObject* meta = root->metaObject();
    for (const WindowMember& member : members) {
        if (member.kind != WindowMemberKind::callback)
            continue;
        const char* name = member.name;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || method.name() != name)
                continue;
            new WindowSignalRelay(
                root,
                method,
                [this, name](const QVariantList& arguments) {
                    invoke_callback(name, arguments);
                },
                owner);
            break;
        }
    }
}

void WindowRootAccess::install_callback(const char* name, CallbackBody body)
{
    if (body)
        m_callbacks.insert_or_assign(std::string(name), std::move(body));
    else
        m_callbacks.erase(std::string(name));
}

QVariant WindowRootAccess::invoke_callback(const char* name, const QVariantList& arguments)
{
    const auto slot = m_callbacks.find(std::string_view(name));
    if (slot == m_callbacks.end() || !slot->second)
        return {};
    // The handler is taken out while it runs, so raising the same callback from inside it finds nothing to run.
    CallbackBody running = std::move(slot->second);
    slot->second = nullptr;
    const QVariant result = running(arguments);
    auto again = m_callbacks.find(std::string_view(name));
    if (again != m_callbacks.end() && !again->second)
        again->second = std::move(running);
    return result;
}

} // namespace lib
