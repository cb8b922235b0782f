#pragma once

#include "core/admin/admin_store.h"
#include "lib/state/admin_gate.h"
#include "lib/state/sharing_account_maker.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace lib
{

/// Where the sign-in's times come from.
using AdminClock = std::function<std::chrono::steady_clock::time_point()>;

/// How the gate opens the sign-in dialog ("login" mode with the reason). The admin dialog installs its opener at
/// start; without one the gate only holds the action.
using SignInOpener = std::function<void(const QString& reason)>;

/// The admin side of one application, on the UI thread: the password store, the sign-in deadline, the wrong tries
/// of the password dialog, the one action held for a sign-in, how the gate opens the sign-in, which dialog is shown
/// and how the sharing account is made.
struct AdminSession {
    core::AdminStore store;
    core::AdminDeadline deadline;
    /// The steady clock when empty; tests put a clock of their own here to let a sign-in run out.
    AdminClock clock;
    std::uint32_t wrong_tries = 0;
    std::optional<std::chrono::steady_clock::time_point> last_wrong_try;
    SignInOpener sign_in_opener;
    /// Grows with every open and close of the dialog. A job remembers it when it starts; a result that finds another
    /// number belongs to a dialog that is gone and must not touch the one shown now.
    std::uint64_t dialog_generation = 0;
    /// The dialog generation whose computer-administrator check is running; a result for any other is stale.
    std::optional<std::uint64_t> reset_check_generation;
    SharingAccountMaker sharing_account_maker;

    [[nodiscard]] std::chrono::steady_clock::time_point now() const
    {
        return clock ? clock() : std::chrono::steady_clock::now();
    }
    /// The sign-in has not run out.
    [[nodiscard]] bool signed_in() const
    {
        return deadline && now() < *deadline;
    }

    /// Holds `action`, dropping the one held before.
    void hold(HeldAction action)
    {
        m_held = std::move(action);
    }
    void drop_held()
    {
        m_held.reset();
    }
    /// Empties the slot and hands out what it held.
    [[nodiscard]] std::optional<HeldAction> take_held()
    {
        return std::exchange(m_held, std::nullopt);
    }

private:
    std::optional<HeldAction> m_held;
};

} // namespace lib
