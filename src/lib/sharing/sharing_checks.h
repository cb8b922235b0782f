#pragma once

#include "core/checks/check_row.h"
#include "core/sharing/share_records.h"
#include "core/sharing/this_computer/sharing_status.h"
#include "core/store/config_save.h"
#include "core/system/job_control.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;
struct DeviceView;
struct SharesCells;

/// This computer's address as its own device entry gives it; empty when there is none.
[[nodiscard]] std::string this_computer_address(const DeviceView& devices);

/// The network's other devices as the Devices page shows them (`list_network_computers`: online, with an address,
/// in device-list order, named and pictured with the names and kinds the user gave in `config`'s records of the
/// current network); the computers among them (by that kind) are marked to be asked. Takes the configuration's
/// lock; otherwise pure.
[[nodiscard]] std::vector<core::OtherComputer> sharing_check_computers(const DeviceView& devices,
    core::SharedConfig& config);

/// The five rows the sample network shows. Pure.
[[nodiscard]] std::vector<core::CheckRow> sample_sharing_check_rows();

/// Puts the rows, then the summary, on the window and ends the busy state. UI thread.
void show_sharing_check_rows(MainWindow& window, const QString& summary, const std::vector<core::CheckRow>& rows);

/// The sharing check itself: this computer's file sharing and printers, and the other computers asked with the
/// sign-ins given in this run, until the job of `control` is asked to stop. Blocking.
[[nodiscard]] std::pair<std::string, std::vector<core::CheckRow>> sharing_check_job(const std::string& address,
    const std::vector<core::OtherComputer>& computers,
    const std::map<std::string, core::SignIn>& sign_ins,
    const core::JobControl& control);

/// The sample network's check: its rows at once. UI thread.
void show_sample_sharing_check(MainWindow& window);

/// The check of this computer and the network's devices (`sharing_check_computers`) on a worker, with the sign-ins
/// given in this run; its rows show when it ends. UI thread.
void start_sharing_check(MainWindow& window,
    const DeviceView& devices,
    const SharesCells& shares,
    core::SharedConfig& config);

} // namespace lib
