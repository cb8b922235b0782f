#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <type_traits>
#include <vector>

namespace lib
{

enum class WindowMemberKind {
    property,
    /// An object the facade owns and hands to the root: a row model, or a page's state object.
    model,
    image,
    callback,
    result_callback,
};

/// One entry of a window's member list as the program sees it at run time: what the QML root must declare.
struct WindowMember {
    WindowMemberKind kind = WindowMemberKind::property;
    const char* name = "";
    /// The root property's type; for a result callback, the result's type; invalid for a callback.
    QMetaType type;
    /// Argument types of a callback or result callback.
    std::vector<QMetaType> arguments;
    /// The value the root starts with; invalid where the list gives none.
    QVariant initial;
};

/// How a setter takes a value: small values by copy, the rest by reference.
template <class T>
using window_param_t = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

template <class... Args>
[[nodiscard]] std::vector<QMetaType> window_meta_types()
{
    return {QMetaType::fromType<std::remove_cvref_t<Args>>()...};
}

/// A listed initial value as the root holds it; the list writes texts as UTF-8 literals.
template <class T, class Given>
[[nodiscard]] QVariant window_initial(const Given& given)
{
    if constexpr (std::is_same_v<T, QString>)
        return QVariant(QString::fromUtf8(given));
    else
        return QVariant::fromValue(static_cast<T>(given));
}

} // namespace lib
