#pragma once

#include <QObject>

namespace lib
{

/// Stores `value` in a page state's member and wakes the bindings that read it, unless it is already held.
template <class State, class T>
void change_page_value(State* state, T& held, const T& value, void (State::*changed)())
{
    if (held == value)
        return;
    held = value;
    Q_EMIT(state->*changed)();
}

} // namespace lib
