#include "core/sharing/this_computer/sharing_status.h"

#include "core/checks/firewall.h"
#include "core/common/platform.h"
#include "core/network/ip_address.h"
#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/this_computer/samba_server.h"
#include "core/sharing/this_computer/sharing_account.h"
#include "core/system/tcp_connect.h"

#include <chrono>

namespace core
{

namespace
{

constexpr std::chrono::milliseconds status_port_wait{700};

CheckRow fine(std::string title, std::string detail)
{
    return {std::move(title), std::move(detail), true, false};
}

CheckRow look(std::string title, std::string detail)
{
    return {std::move(title), std::move(detail), false, false};
}

CheckRow fix(std::string title, std::string detail)
{
    return {std::move(title), std::move(detail), false, true};
}

void printer_rows(const std::string& address, bool readable, const SpoolerState& spooler, std::vector<CheckRow>& rows)
{
    if (!spooler.running) {
        rows.push_back(look("The printing service is not running",
            "Open Share a Printer and press \"Set up printing\" to start it."));
        return;
    }
    std::size_t shared = 0;
    for (const auto& printer : spooler.printers)
        shared += printer.second ? 1 : 0;
    if (shared == 0) {
        rows.push_back(look("No printer is shared from this computer",
            "Open Share a Printer and press \"Share\" beside the one others should use."));
    } else if (!spooler.sharing_on) {
        rows.push_back(fix("Printers are marked as shared, but sharing is switched off",
            "Other computers cannot use them yet. Open Share a Printer and press \"Share with network\" beside a "
            "printer: that switches printer sharing on for the whole computer."));
    } else if (readable && tcp_connects(address, 631, status_port_wait)) {
        rows.push_back(
            fine(std::to_string(shared) + (shared == 1 ? " printer is" : " printers are") + " shared and answering",
                "Other computers can find and use it."));
    } else {
        rows.push_back(fix("Printers are shared, but the printing port does not answer",
            "A firewall is the usual reason. Open Share a Printer and share the printer again: it lets printing "
            "through for your home network."));
    }
}

void file_sharing_rows(const std::string& address, const SharingFacts& facts, std::vector<CheckRow>& rows)
{
    if (facts.server == FileServerState::Missing) {
        rows.push_back(fix("The file sharing software is not installed",
            "Open Share a Folder and press the green \"Set up sharing\" button. It installs everything for you."));
    } else {
        if (facts.server == FileServerState::Running) {
            rows.push_back(fine("The file sharing service is running",
                "It is the part that answers when another computer asks for a folder."));
            if (tcp_connects(address, 445, status_port_wait))
                rows.push_back(fine("Other computers can knock on its door",
                    "The file sharing port answers on this computer's address."));
            else
                rows.push_back(fix("The file sharing port does not answer",
                    "The service is running, but nothing answers at this computer's address. A firewall is the "
                    "usual reason: press \"Set up sharing\" on the Share a Folder page, which opens it for your "
                    "home network."));
        } else if (facts.server_startable) {
            rows.push_back(fix("The file sharing service is not running",
                "Press \"Set up sharing\" on the Share a Folder page. It starts the service and keeps it starting "
                "with the computer."));
        } else {
            rows.push_back(fix("The file sharing service is not running", std::string(start_smbd_yourself_text)));
        }
        if (!sharing_allowed(facts, on_windows))
            rows.push_back(look("Sharing from this program is not switched on yet",
                "Press \"Set up sharing\" on the Share a Folder page to switch it on."));
        const std::size_t count = visible_share_count(facts.shared_folders);
        if (count > 0)
            rows.push_back(fine(std::to_string(count) + (count == 1 ? " folder is" : " folders are")
                    + " shared from this computer",
                "These are what other computers can open."));
        else
            rows.push_back(look("No folder is shared from this computer",
                "That is why other computers see nothing here. Share one with \"Share a Folder\"."));
    }
    if (!facts.browsing_tool)
        rows.push_back(look("The program for looking at other computers' folders is missing",
            "Press \"Set up sharing\" on the Share a Folder page to install it (it is called smbclient)."));
    const std::string name = firewall_kind_name(facts.firewall.kind);
    if (facts.firewall.state == FirewallCheckState::Off)
        rows.push_back(look("Your firewall (" + name + ") is switched off",
            "That does not stop sharing, but nothing protects this computer. Settings has a button to turn it on."));
    else if (facts.firewall.state == FirewallCheckState::NotFound)
        rows.push_back(fine("No firewall was found on this computer",
            "Nothing here keeps other computers away from your folders."));
    else
        // An unreadable firewall is taken as on: its rules are only readable with an administrator password.
        rows.push_back(fine("Your firewall (" + name + ") is on",
            "Its rules cannot be read without an administrator password. If another computer cannot open your "
            "folders, press \"Set up sharing\" on Share a Folder."));
}

} // namespace

SpoolerState spooler_state_of(const PrintersAnswer& answer, const SharingFacts& facts)
{
    SpoolerState state;
    state.running = answer.spooler_running;
    for (const auto& printer : answer.printers)
        state.printers.emplace_back(printer.name, printer.sharing == PrinterSharing::Shared);
    state.sharing_on = on_windows ? sharing_ready(facts, true) : answer.sharing == PrinterSharingState::On;
    return state;
}

std::vector<ComputerAnswer> ask_other_computers(const std::vector<OtherComputer>& computers,
    const std::map<std::string, SignIn>& sign_ins,
    const JobControl& control)
{
    std::vector<ComputerToCheck> to_check;
    for (const auto& computer : computers)
        to_check.push_back({computer.name, computer.address, true});
    std::vector<ComputerAnswer> answers;
    for (const auto& record : check_all_computers(to_check, sign_ins, control))
        answers.push_back({record.name, record.shares.size(), record.message});
    return answers;
}

CheckRow device_answer_text(const ComputerAnswer& answer)
{
    const std::string& name = answer.name;
    if (answer.folders > 0)
        return fine(name + " shares " + std::to_string(answer.folders) + (answer.folders == 1 ? " folder" : " folders"),
            "It answered and you can open its folders on the Shares page.");
    const std::string_view status = answer.status;
    if (status.starts_with("Needs a password"))
        return fine(name + " is sharing, but wants a sign-in",
            "Open the Shares page and press \"Sign in to see more\" beside it.");
    if (status.starts_with("File sharing is switched off") || status.starts_with("Not sharing any folders"))
        return look(name + " is not offering file sharing",
            "On that computer, turn file sharing on and let it through its firewall. Nothing on this computer can "
            "switch it on for it.");
    if (status.starts_with("Did not answer") || status.starts_with("No answer from this computer"))
        return look(name + " did not answer",
            "Check that it is switched on, awake and connected to the same network. If it is, a firewall, or this "
            "network's own settings (for example a virtual machine's network adapter), may be blocking the "
            "connection.");
    if (status.starts_with("Uses an older or newer"))
        return look(name + " uses a different sharing version",
            "Its file sharing is set to a version this program cannot ask. Update that computer, or use your file "
            "manager.");
    if (status.starts_with("No shared folders"))
        return fine(name + " has file sharing on, but no folders shared",
            "Share a folder on that computer and it will appear on the Shares page.");
    return look(name + " would not list its folders",
        answer.status.empty() ? std::string("Try signing in to it on the Shares page.") : answer.status);
}

std::string count_words(const std::vector<CheckRow>& rows)
{
    std::size_t to_fix = 0;
    std::size_t to_look = 0;
    for (const auto& row : rows) {
        if (row.problem)
            ++to_fix;
        else if (!row.ok)
            ++to_look;
    }
    if (to_fix == 0 && to_look == 0)
        return "Everything looks right for sharing.";
    if (to_fix == 0)
        return std::to_string(to_look) + (to_look == 1 ? " thing" : " things") + " to look at.";
    const std::string problems = to_fix == 1 ? std::string("1 problem") : std::to_string(to_fix) + " problems";
    return problems + " to fix" + (to_look > 0 ? ", and " + std::to_string(to_look) + " to look at" : std::string())
        + ".";
}

std::pair<std::string, std::vector<CheckRow>> network_status_summary(const std::string& address,
    const std::vector<OtherComputer>& computers,
    const SharingServices& services)
{
    std::vector<CheckRow> rows;
    const bool readable = canonical_ip_text(address).has_value();
    if (!readable) {
        rows.push_back(fix("This computer is not connected to a network",
            "Plug in the network cable or join Wi-Fi first. Nothing can be shared until then."));
    } else {
        rows.push_back(
            fine("This computer is on the network", "Its address is " + address + ". Other computers reach it there."));
        file_sharing_rows(address, services.sharing_facts ? services.sharing_facts() : read_sharing_facts(), rows);
    }

    printer_rows(address, readable, services.spooler_check ? services.spooler_check() : SpoolerState{}, rows);

    std::vector<OtherComputer> marked;
    for (const auto& computer : computers) {
        if (computer.marked)
            marked.push_back(computer);
    }
    if (readable && !marked.empty() && services.check_other_computers) {
        auto answers = services.check_other_computers(marked);
        if (const auto* sentence = std::get_if<std::string>(&answers)) {
            rows.push_back(look("Other computers could not be checked", *sentence));
        } else {
            for (const auto& answer : std::get<std::vector<ComputerAnswer>>(answers))
                rows.push_back(device_answer_text(answer));
        }
    }
    return {count_words(rows), std::move(rows)};
}

SharingCardState sharing_card_state(const SharingFacts& facts, bool on_windows_system)
{
    SharingCardState card;
    card.checked = facts.answered;
    card.ready = sharing_ready(facts, on_windows_system);
    const bool server_running = facts.server == FileServerState::Running;
    if (!on_windows_system) {
        // Samba shares the folders here: its own accounts sign in, and the set-up asks through pkexec. The set-up
        // that allows user shares also lets Samba through the firewall.
        const bool set_up = facts.usershares_readable;
        if (card.ready)
            card.text = "Ready. Other computers sign in with the sharing account (user name "
                + std::string(sharing_account_user)
                + ") and its password, or open the folders shared with everyone. If another computer cannot reach "
                  "your folders, press \"Set up sharing\" to check again.";
        else if (facts.server_startable)
            card.text = "Sharing is not fully switched on. Press \"Set up sharing\": it installs Samba if it is "
                        "missing, starts it and lets it through the firewall for home networks. The system will ask "
                        "for the administrator's password once.";
        // Without systemd the set-up prepares sharing, but only the system's own service tool starts smbd: the
        // card says what the set-up's message says, not to press the button again.
        else if (set_up)
            card.text = std::string(smbd_stopped_text) + std::string(start_smbd_yourself_text);
        else if (server_running)
            card.text = "Sharing is not fully switched on. Press \"Set up sharing\": it lets Samba share your folders "
                        "and lets it through the firewall for home networks. The system will ask for the "
                        "administrator's password once.";
        else
            card.text = "Sharing is not fully switched on. Press \"Set up sharing\": it installs Samba if it is "
                        "missing and lets it through the firewall for home networks. This computer does not use "
                        "systemd, so this program cannot start Samba's file server (smbd): start it afterwards with "
                        "your system's own service tool as the administrator, for example \"service smbd start\".";
        return card;
    }
    if (card.ready)
        card.text = "Ready. Other computers sign in with this computer's Windows user name and password. If another "
                    "computer cannot reach your folders, press \"Set up sharing\" to check again.";
    else if (server_running && facts.sharing_rules_on)
        card.text = "Sharing is switched on, but Windows treats this network as Public, which blocks sharing. Press "
                    "\"Set up sharing\" to set it to Private. Windows will ask you to confirm once.";
    else
        card.text = "Sharing is not fully switched on. Press \"Set up sharing\": it starts Windows file sharing, lets "
                    "it through the firewall on private networks and sets this network to Private. Windows will ask "
                    "you to confirm once.";
    return card;
}

} // namespace core
