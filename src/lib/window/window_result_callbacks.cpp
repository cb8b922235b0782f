#include "lib/window/window_result_callbacks.h"

namespace lib
{

WindowResultCallbacks::WindowResultCallbacks(PasswordHint password_hint, QObject* parent)
    : QObject(parent)
    , m_password_hint(std::move(password_hint))
{
}

QString WindowResultCallbacks::password_hint(const QString& password, int min_length) const
{
    return m_password_hint ? m_password_hint(password, min_length) : QString();
}

} // namespace lib
