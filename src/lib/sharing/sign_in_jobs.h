#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/other_computers/saved_sign_ins.h"
#include "core/system/job_control.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lib
{

/// The worker steps of the sign-in jobs and the UI-thread state they change. The job bodies block; the state
/// functions are pure and run in the closures.

/// After a successful sign-in: saves it when `remember`, else forgets the saved one (and nothing is reported).
/// The notice to show when saving failed, else none. Blocking.
[[nodiscard]] std::optional<std::string>
save_or_forget_sign_in(const std::string& address, const core::SignIn& sign_in, bool remember);

/// "Signed in, but it was not remembered: {}". Pure.
[[nodiscard]] std::string not_remembered_notice(const std::string& reason);

/// The sign-out job: forgets the saved sign-in, then checks the computer again as anyone may see it, until the job of
/// `control` is asked to stop (then none). Blocking.
[[nodiscard]] std::optional<core::ComputerShares>
sign_out_job(const std::string& address, const std::string& name, const core::JobControl& control);

/// The saved sign-ins merged under this run's ones (a sign-in of this run wins) and the saved ones so added.
struct MergedSignIns {
    core::SavedSignIns merged;
    core::SavedSignIns added;
};
[[nodiscard]] MergedSignIns merge_saved_sign_ins(const std::map<std::string, core::SignIn>& current,
    const core::SavedSignIns& saved);

/// A sign-in the user gave in this run and the computer accepted: it is this run's sign-in for `address` in
/// `browser`, no longer one found saved (`saved_computers`), so it stays whatever the store holds afterwards (a
/// sign-in not remembered is forgotten there) until the user changes it; and the computer's saved sign-in no longer
/// counts as refused. Pure.
void take_given_sign_in(core::SharesUiState& browser,
    std::set<std::string>& saved_computers,
    const std::string& address,
    const core::SignIn& sign_in);

/// The computer at `address` of the browser's list no longer counts as refusing its saved sign-in (the user signed
/// in or out), and its note says so. Pure.
void drop_saved_sign_in_refusal(core::SharesUiState& browser, const std::string& address);

/// The computer at `address` of the browser's list did not accept the sign-in saved for it. Pure.
[[nodiscard]] bool saved_sign_in_refused(const core::SharesUiState& browser, const std::string& address);

/// The closure of the shown computer's saved sign-in look-up, on the sign-ins of this run (by computer address) and
/// the addresses whose sign-in was found saved too: adopts a saved sign-in when none is held (unless
/// `saved_refused`: the computer did not accept it), marks a held one that is the saved one, or drops one that was
/// saved and has been forgotten elsewhere. A held sign-in that differs from the saved one is the user's own and
/// stays. The user name the sign-in box should show when it changes, else none. Pure.
[[nodiscard]] std::optional<std::string> apply_saved_sign_in(std::map<std::string, core::SignIn>& sign_ins,
    std::set<std::string>& saved_computers,
    const std::string& address,
    const std::optional<core::SignIn>& saved,
    bool saved_refused = false);

} // namespace lib
