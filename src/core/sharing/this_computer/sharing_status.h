#pragma once

#include "core/checks/check_row.h"
#include "core/sharing/this_computer/sharing_facts.h"
#include "core/system/job_control.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace core
{

/// Another computer of the network, and whether the user asked to check it.
struct OtherComputer {
    std::string name;
    std::string address;
    bool marked = false;
};

/// What another computer said when asked for its shares.
struct ComputerAnswer {
    std::string name;
    std::size_t folders = 0;
    std::string status;
};

/// The print spooler, this computer's printers (name, shared) and whether printer sharing is switched on.
struct SpoolerState {
    bool running = false;
    std::vector<std::pair<std::string, bool>> printers;
    bool sharing_on = false;
};

/// The parts of the sharing check that belong to the sharing services: the printers, and asking the other
/// computers (with the saved sign-ins, which the caller holds). A sentence, or one answer per computer.
struct SharingServices {
    std::function<SpoolerState()> spooler_check;
    std::function<std::variant<std::string, std::vector<ComputerAnswer>>(const std::vector<OtherComputer>&)>
        check_other_computers;
    /// This computer's own file sharing; the platform's reader when empty.
    std::function<SharingFacts()> sharing_facts;
};

/// This computer's printers as the printing rows need them: the spooler, each printer's sharing mark, and whether
/// sharing lets other computers in (CUPS sharing on Linux; the file server and its firewall rules on Windows). Pure.
[[nodiscard]] SpoolerState spooler_state_of(const PrintersAnswer& answer, const SharingFacts& facts);

/// Asks the computers for their shares as the Shares page does (up to 8 at a time, each with the sign-in given for
/// its address), one answer each, in order; once `control` asks to stop, the computers not answered yet are left
/// out. Blocking.
[[nodiscard]] std::vector<ComputerAnswer> ask_other_computers(const std::vector<OtherComputer>& computers,
    const std::map<std::string, SignIn>& sign_ins,
    const JobControl& control);

/// The row of one other computer's answer. Pure.
[[nodiscard]] CheckRow device_answer_text(const ComputerAnswer& answer);

/// The summary sentence over sharing rows. Pure.
[[nodiscard]] std::string count_words(const std::vector<CheckRow>& rows);

/// Why other computers may not see this computer's folders and printers: a summary and the rows, in order. Never
/// fails. Blocking (scripts, two 0.7 s connection attempts, the other computers).
[[nodiscard]] std::pair<std::string, std::vector<CheckRow>> network_status_summary(const std::string& address,
    const std::vector<OtherComputer>& computers,
    const SharingServices& services);

/// What the Share a Folder card shows of this computer's folder sharing.
struct SharingCardState {
    /// The facts were read (`sharing_checked`).
    bool checked = false;
    /// Folder sharing works (`sharing_ready`): the file server runs and the system lets this program share.
    bool ready = false;
    /// The sentence (`sharing_state_text`), in Windows' words or in those of Samba on Linux.
    std::string text;
};

/// The Share a Folder card from the facts. Pure.
[[nodiscard]] SharingCardState sharing_card_state(const SharingFacts& facts, bool on_windows_system);

} // namespace core
