#include "lib/sharing/sharing_checks.h"

#include "core/network/ip_address.h"
#include "core/sharing/printers/local_printers.h"
#include "lib/main_window/main_window.h"
#include "lib/state/device_view.h"
#include "lib/state/shares_cells.h"
#include "lib/view/device_entry_queries.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"
#include "lib/window/qt_text.h"

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <variant>

namespace lib
{

namespace
{

CheckResultRow result_row(const core::CheckRow& row)
{
    CheckResultRow shown;
    shown.detail_text = to_qstring(row.detail);
    shown.title_text = to_qstring(row.title);
    shown.is_serious = row.problem;
    shown.is_ok = row.ok;
    return shown;
}

} // namespace

std::string this_computer_address(const DeviceView& devices)
{
    const auto found = std::find_if(devices.entries.begin(), devices.entries.end(), [](const core::DeviceEntry& e) {
        return e.kind == "this-pc";
    });
    return found == devices.entries.end() ? std::string() : found->address;
}

std::vector<core::OtherComputer> sharing_check_computers(const DeviceView& devices, core::SharedConfig& config)
{
    std::map<std::string, std::string> kinds;
    std::vector<core::OtherComputer> computers;
    for (NetworkComputer& computer : list_network_computers(devices, &config, kinds)) {
        // The check reaches a computer by its address text, which must be a plain IP address.
        if (!core::canonical_ip_text(computer.address))
            continue;
        std::string name = computer.display_name.empty() ? computer.address : std::move(computer.display_name);
        computers.push_back({std::move(name), std::move(computer.address), computer.is_computer});
    }
    return computers;
}

std::vector<core::CheckRow> sample_sharing_check_rows()
{
    return {
        {"This computer is on the network",
            "Its address is 192.168.1.20. Other computers reach it there.",
            true,
            false},
        {"The file sharing service is running",
            "It is the part that answers when another computer asks for a folder.",
            true,
            false},
        {"2 folders are shared from this computer", "These are what other computers can open.", true, false},
        {"Old Media Box shares 2 folders", "It answered and you can open its folders on the Shares page.", true, false},
        {"Lounge Laptop is not offering file sharing",
            "On that computer, turn file sharing on and let it through its firewall. Nothing on this computer can "
            "switch it on for it.",
            false,
            false},
    };
}

void show_sharing_check_rows(MainWindow& window, const QString& summary, const std::vector<core::CheckRow>& rows)
{
    std::vector<CheckResultRow> shown;
    shown.reserve(rows.size());
    std::transform(rows.begin(), rows.end(), std::back_inserter(shown), result_row);
    window.set_sharing_check_list(std::move(shown));
    window.set_sharing_check_text(summary);
    window.set_sharing_check_busy(false);
}

std::pair<std::string, std::vector<core::CheckRow>> sharing_check_job(const std::string& address,
    const std::vector<core::OtherComputer>& computers,
    const std::map<std::string, core::SignIn>& sign_ins,
    const core::JobControl& control)
{
    // Read once: the file-sharing rows and the printer rows both depend on them.
    const core::SharingFacts facts = core::read_sharing_facts();
    core::SharingServices services;
    services.sharing_facts = [&facts] {
        return facts;
    };
    services.spooler_check = [&facts] {
        return core::spooler_state_of(core::printers_state(), facts);
    };
    // Only the sign-ins given in this run go out: a saved one belongs to the computer it was given for, which may
    // no longer hold that address.
    services.check_other_computers = [&sign_ins, &control](const std::vector<core::OtherComputer>& asked) {
        return std::variant<std::string, std::vector<core::ComputerAnswer>>(
            core::ask_other_computers(asked, sign_ins, control));
    };
    return core::network_status_summary(address, computers, services);
}

void show_sample_sharing_check(MainWindow& window)
{
    const auto rows = sample_sharing_check_rows();
    show_sharing_check_rows(window, to_qstring(core::count_words(rows)), rows);
}

void start_sharing_check(MainWindow& window,
    const DeviceView& devices,
    const SharesCells& shares,
    core::SharedConfig& config)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target,
                                       address = this_computer_address(devices),
                                       computers = sharing_check_computers(devices, config),
                                       sign_ins = shares.browser.remembered_sign_ins](const core::JobControl& control) {
        auto [summary, rows] = sharing_check_job(address, computers, sign_ins, control);
        // The program is ending: what the check found is of no use.
        if (control.stop_requested())
            return;
        post_to_ui_thread(target, [summary = std::move(summary), rows = std::move(rows)](MainWindow& w) {
            show_sharing_check_rows(w, to_qstring(summary), rows);
        });
    });
    if (!started)
        window.set_sharing_check_busy(false);
}

} // namespace lib
