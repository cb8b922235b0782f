#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lib
{

class WindowImageProvider;
struct WindowMember;

/// What every window facade builds on: typed reads and writes of the QML root's properties, and the callback
/// slots. The facade supplies the root; `window_facade.h` writes the typed members over these.
class WindowRootAccess
{
public:
    virtual ~WindowRootAccess();

protected:
    using CallbackBody = std::function<QVariant(const QVariantList&)>;

    [[nodiscard]] virtual QObject* root_object() const = 0;
    [[nodiscard]] virtual WindowImageProvider* image_store() const = 0;

    /// The property's value; an invalid value while there is no root.
    [[nodiscard]] QVariant read(const char* name) const;
    [[nodiscard]] QImage read_image(const char* name) const;

    template <class T>
    [[nodiscard]] T read_value(const char* name) const
    {
        return read(name).template value<T>();
    }

    /// Writing the value a property already holds changes nothing and wakes no binding.
    void write(const char* name, const QVariant& value);
    void write_image(const char* name, const QImage& image);
    void attach_model(const char* name, QObject* model);

    /// Raises each listed callback when the root emits its signal; the relays live as long as `owner`.
    void relay_root_signals(const std::vector<WindowMember>& members, QObject* owner);

    /// Stores the handler of a callback, releasing the one it had; an empty body removes it.
    void install_callback(const char* name, CallbackBody body);
    /// Runs a callback's handler. With no handler, or while that handler runs, it does nothing and returns an
    /// invalid value (the caller turns it into its result type's default).
    QVariant invoke_callback(const char* name, const QVariantList& arguments);

    template <class Result, class... Args>
    void install_typed_callback(const char* name, std::function<Result(Args...)> handler)
    {
        if (!handler)
            return install_callback(name, nullptr);
        install_callback(name, [handler = std::move(handler)](const QVariantList& arguments) {
            return call_with(handler, arguments, std::index_sequence_for<Args...>{});
        });
    }

    /// A result callback's root function reads `<name>_handlers`; counting each install makes the bindings
    /// that call it ask the new handler at once.
    template <class Result, class... Args>
    void install_result_callback(const char* name, std::function<Result(Args...)> handler)
    {
        install_typed_callback(name, std::move(handler));
        const std::string counter = std::string(name) + "_handlers";
        write(counter.c_str(), read_value<int>(counter.c_str()) + 1);
    }

    template <class Result, class... Args>
    Result invoke_typed_callback(const char* name, const Args&... arguments)
    {
        const QVariant result = invoke_callback(name, {QVariant::fromValue(arguments)...});
        if constexpr (!std::is_void_v<Result>)
            return result.template value<Result>();
    }

private:
    template <class Result, class... Args, std::size_t... Index>
    static QVariant call_with(const std::function<Result(Args...)>& handler,
        const QVariantList& arguments,
        std::index_sequence<Index...> /*positions*/)
    {
        if constexpr (std::is_void_v<Result>) {
            handler(arguments.value(Index).template value<std::remove_cvref_t<Args>>()...);
            return {};
        } else {
            return QVariant::fromValue(handler(arguments.value(Index).template value<std::remove_cvref_t<Args>>()...));
        }
    }

    /// The index of the root's property `name` (-1 for none), kept for as long as the same root lives: the root has
    /// hundreds of properties, which a lookup by name goes through one by one, and some are read on every frame.
    [[nodiscard]] int property_index(const QObject& root, const char* name) const;

    std::map<std::string, CallbackBody, std::less<>> m_callbacks;
    mutable QPointer<const QObject> m_indexed_root;
    mutable std::map<std::string, int, std::less<>> m_property_indexes;
};

} // namespace lib
