#pragma once

#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/share_records.h"
#include "core/system/job_control.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace core
{

/// A device of the network to ask for its shares, with the kind word that picks its picture.
struct ShareCandidate {
    std::string name;
    std::string address;
    std::string kind;
};

/// What the search hands back: the computers in their final order, the note shown when there are none, and the
/// sign-ins it used.
struct SharesSearchResult {
    std::vector<ComputerEntry> computers;
    std::string note;
    std::map<std::string, SignIn> sign_ins;
};

/// The note of a search that found nothing.
inline constexpr const char* no_shares_found_note =
    "No shared folders were found on your network right now. Press Refresh to look again.";

/// The note of a computer that did not accept the sign-in saved for it.
inline constexpr const char* saved_sign_in_refused_note = "The saved sign-in for this computer was not accepted.";

/// The note of a computer of the network list: that its saved sign-in was not accepted when `saved_sign_in_refused`,
/// and without shares that a sign-in is needed; empty for a computer with shares whose saved sign-in (if any) was
/// accepted. Pure.
[[nodiscard]] std::string share_computer_note(bool has_shares, bool saved_sign_in_refused);

/// The network list's computers: this computer first when it shares a folder, then every other computer that has
/// shares or asks for a password, sorted stably with servers and NAS boxes first, then by name in natural order.
/// `kinds` maps an address, or "this", to a kind word. Pure.
[[nodiscard]] std::vector<ComputerEntry> build_share_computer_rows(const std::vector<LocalShare>& own_shares,
    const std::vector<ComputerShares>& computers,
    const std::map<std::string, std::string>& kinds,
    const std::string& this_name);

/// The sample network's search result. Pure.
[[nodiscard]] SharesSearchResult sample_shares_search(const std::map<std::string, SignIn>& sign_ins,
    const std::string& this_name);

/// What the search asks of this computer and of the network.
struct ShareSearchSteps {
    /// This computer's shared folders, those whose names end in "$" included.
    std::function<std::vector<LocalShare>()> own_shares;
    /// Every saved sign-in that can be read, by address.
    std::function<SavedSignIns()> saved_sign_ins;
    /// Asks the computers for their shares, each with the sign-in the map holds for its address; one record per
    /// computer that answered, in the order asked.
    std::function<std::vector<ComputerShares>(const std::vector<ComputerToCheck>&, const SavedSignIns&)> list;
    std::string this_name;
};

/// Lists this computer's shares and asks every candidate for its shares (up to 8 at a time) with the sign-ins
/// given. The saved sign-ins are read meanwhile; each one for an address that the sign-ins given do not hold is
/// added (one given in this run wins), and the candidates it was added for are asked again with it, their answers
/// replacing the first ones. A computer that does not accept its saved sign-in keeps its first answer (what it
/// shows a guest), is marked `saved_sign_in_refused` with its note (`share_computer_note`), and its saved sign-in
/// is left out. The result carries the sign-ins given with the saved ones added. Once `control` asks to stop, no
/// computer is asked further and the store is read no more (the result is then of no use). Blocking.
[[nodiscard]] SharesSearchResult search_network_shares(const std::vector<ShareCandidate>& candidates,
    const std::string& this_kind,
    const std::map<std::string, SignIn>& sign_ins,
    const JobControl& control);

/// `search_network_shares` through the steps given. When the saved sign-ins cannot be read (the step throws),
/// none are added. Blocking as the steps are.
[[nodiscard]] SharesSearchResult search_network_shares_with(const std::vector<ShareCandidate>& candidates,
    const std::string& this_kind,
    const std::map<std::string, SignIn>& sign_ins,
    const ShareSearchSteps& steps);

} // namespace core
