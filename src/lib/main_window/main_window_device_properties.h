#pragma once

#include "lib/window/row_model.h"
#include "lib/rows/alert_row.h"
#include "lib/rows/change_row.h"
#include "lib/rows/device_info.h"
#include "lib/rows/firewall_note_row.h"
#include "lib/rows/group_choice_row.h"
#include "lib/rows/group_editor_row.h"
#include "lib/rows/group_member_row.h"
#include "lib/rows/history_device_row.h"
#include "lib/rows/history_number_row.h"
#include "lib/rows/map_group_label.h"
#include "lib/rows/position_row.h"
#include "lib/rows/text_row.h"
#include "lib/window/window_root_access.h"

#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// Devices and their dialogs, the map, the history, alerts and changes, Guide advice and the Status counts.
class MainWindowDeviceProperties : public virtual WindowRootAccess
{
public:
    MainWindowDeviceProperties();

    // every device of the network, in entry order
    [[nodiscard]] RowModel<DeviceInfo>* network_devices() const;
    void set_network_devices(std::vector<DeviceInfo> rows);
    // positions in network_devices in the Devices page's order
    [[nodiscard]] RowModel<PositionRow>* device_order() const;
    void set_device_order(std::vector<PositionRow> rows);
    // number of device rows the Devices page counts
    [[nodiscard]] int device_count() const;
    void set_device_count(int value);
    // groups of the Devices page's list
    [[nodiscard]] RowModel<GroupChoiceRow>* device_group_rows() const;
    void set_device_group_rows(std::vector<GroupChoiceRow> rows);
    // names of the device groups, for the group chooser
    [[nodiscard]] RowModel<TextRow>* group_names() const;
    void set_group_names(std::vector<TextRow> rows);
    // rows of the groups editor
    [[nodiscard]] RowModel<GroupEditorRow>* group_rows() const;
    void set_group_rows(std::vector<GroupEditorRow> rows);
    // device whose details dialog is open; -1 closed
    [[nodiscard]] int details_device() const;
    void set_details_device(int value);
    // device whose rename dialog is open; -1 closed
    [[nodiscard]] int rename_device() const;
    void set_rename_device(int value);
    // name in the rename dialog
    [[nodiscard]] QString rename_text() const;
    void set_rename_text(const QString& value);
    // device whose picture chooser is open; -1 closed
    [[nodiscard]] int picture_choice() const;
    void set_picture_choice(int value);
    // device whose group chooser is open; -1 closed
    [[nodiscard]] int group_chooser_device() const;
    void set_group_chooser_device(int value);
    // group name typed or picked in the group chooser
    [[nodiscard]] QString group_chooser_text() const;
    void set_group_chooser_text(const QString& value);
    // device nodes of the map (the opened group's members)
    [[nodiscard]] RowModel<GroupMemberRow>* map_nodes() const;
    void set_map_nodes(std::vector<GroupMemberRow> rows);
    // group labels of the map
    [[nodiscard]] RowModel<MapGroupLabel>* map_labels() const;
    void set_map_labels(std::vector<MapGroupLabel> rows);
    // map centre, where the router stands (fraction of the map area)
    [[nodiscard]] double map_centre_x() const;
    void set_map_centre_x(double value);
    // map centre, where the router stands (fraction of the map area)
    [[nodiscard]] double map_centre_y() const;
    void set_map_centre_y(double value);
    // map "Show:" filter: 0 all, 1 wired only, 2 Wi-Fi only
    [[nodiscard]] int map_show() const;
    void set_map_show(int value);
    // group heading opened on the map; empty when none
    [[nodiscard]] QString map_expanded_group() const;
    void set_map_expanded_group(const QString& value);
    // how the history is shown: "time" or by device
    [[nodiscard]] QString history_view() const;
    void set_history_view(const QString& value);
    // five history counts
    [[nodiscard]] RowModel<HistoryNumberRow>* history_stats() const;
    void set_history_stats(std::vector<HistoryNumberRow> rows);
    // history grouped by device
    [[nodiscard]] RowModel<HistoryDeviceRow>* history_device_rows() const;
    void set_history_device_rows(std::vector<HistoryDeviceRow> rows);
    // text shown when nothing was recorded
    [[nodiscard]] QString history_empty_text() const;
    void set_history_empty_text(const QString& value);
    // current alerts; their count feeds the status block
    [[nodiscard]] RowModel<AlertRow>* alert_rows() const;
    void set_alert_rows(std::vector<AlertRow> rows);
    // issues the Status page lists
    [[nodiscard]] RowModel<AlertRow>* issue_rows() const;
    void set_issue_rows(std::vector<AlertRow> rows);
    // changes recorded since the program started watching
    [[nodiscard]] RowModel<ChangeRow>* change_rows() const;
    void set_change_rows(std::vector<ChangeRow> rows);
    // count of changes and advice
    [[nodiscard]] QString change_summary_text() const;
    void set_change_summary_text(const QString& value);
    // the Guide page's network advice
    [[nodiscard]] RowModel<TextRow>* advice_rows() const;
    void set_advice_rows(std::vector<TextRow> rows);
    // one line per computer about its firewall
    [[nodiscard]] RowModel<FirewallNoteRow>* computer_firewall_rows() const;
    void set_computer_firewall_rows(std::vector<FirewallNoteRow> rows);
    // devices online now
    [[nodiscard]] int online_count() const;
    void set_online_count(int value);
    // devices neither trusted nor watched as intruders
    [[nodiscard]] int untrusted_count() const;
    void set_untrusted_count(int value);
    // devices watched as intruders
    [[nodiscard]] int intruder_count() const;
    void set_intruder_count(int value);
    // "N of M trusted"
    [[nodiscard]] QString trusted_text() const;
    void set_trusted_text(const QString& value);

protected:
    /// Hands the models to the QML root; called once the root exists.
    void attach_models();

private:
    std::unique_ptr<RowModel<DeviceInfo>> m_network_devices;
    std::unique_ptr<RowModel<PositionRow>> m_device_order;
    std::unique_ptr<RowModel<GroupChoiceRow>> m_device_group_rows;
    std::unique_ptr<RowModel<TextRow>> m_group_names;
    std::unique_ptr<RowModel<GroupEditorRow>> m_group_rows;
    std::unique_ptr<RowModel<GroupMemberRow>> m_map_nodes;
    std::unique_ptr<RowModel<MapGroupLabel>> m_map_labels;
    std::unique_ptr<RowModel<HistoryNumberRow>> m_history_stats;
    std::unique_ptr<RowModel<HistoryDeviceRow>> m_history_device_rows;
    std::unique_ptr<RowModel<AlertRow>> m_alert_rows;
    std::unique_ptr<RowModel<AlertRow>> m_issue_rows;
    std::unique_ptr<RowModel<ChangeRow>> m_change_rows;
    std::unique_ptr<RowModel<TextRow>> m_advice_rows;
    std::unique_ptr<RowModel<FirewallNoteRow>> m_computer_firewall_rows;
};

} // namespace lib
