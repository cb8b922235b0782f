#include "lib/main_window/main_window_device_properties.h"

namespace lib
{

MainWindowDeviceProperties::MainWindowDeviceProperties()
    : m_network_devices(std::make_unique<RowModel<DeviceInfo>>())
    , m_device_order(std::make_unique<RowModel<PositionRow>>())
    , m_device_group_rows(std::make_unique<RowModel<GroupChoiceRow>>())
    , m_group_names(std::make_unique<RowModel<TextRow>>())
    , m_group_rows(std::make_unique<RowModel<GroupEditorRow>>())
    , m_map_nodes(std::make_unique<RowModel<GroupMemberRow>>())
    , m_map_labels(std::make_unique<RowModel<MapGroupLabel>>())
    , m_history_stats(std::make_unique<RowModel<HistoryNumberRow>>())
    , m_history_device_rows(std::make_unique<RowModel<HistoryDeviceRow>>())
    , m_alert_rows(std::make_unique<RowModel<AlertRow>>())
    , m_issue_rows(std::make_unique<RowModel<AlertRow>>())
    , m_change_rows(std::make_unique<RowModel<ChangeRow>>())
    , m_advice_rows(std::make_unique<RowModel<TextRow>>())
    , m_computer_firewall_rows(std::make_unique<RowModel<FirewallNoteRow>>())
{
}

RowModel<DeviceInfo>* MainWindowDeviceProperties::network_devices() const
{
    return m_network_devices.get();
}

void MainWindowDeviceProperties::set_network_devices(std::vector<DeviceInfo> rows)
{
    m_network_devices->set_rows(std::move(rows));
}

RowModel<PositionRow>* MainWindowDeviceProperties::device_order() const
{
    return m_device_order.get();
}

void MainWindowDeviceProperties::set_device_order(std::vector<PositionRow> rows)
{
    m_device_order->set_rows(std::move(rows));
}

int MainWindowDeviceProperties::device_count() const
{
    return read_int("device_count");
}

void MainWindowDeviceProperties::set_device_count(int value)
{
    write("device_count", value);
}

RowModel<GroupChoiceRow>* MainWindowDeviceProperties::device_group_rows() const
{
    return m_device_group_rows.get();
}

void MainWindowDeviceProperties::set_device_group_rows(std::vector<GroupChoiceRow> rows)
{
    m_device_group_rows->set_rows(std::move(rows));
}

RowModel<TextRow>* MainWindowDeviceProperties::group_names() const
{
    return m_group_names.get();
}

void MainWindowDeviceProperties::set_group_names(std::vector<TextRow> rows)
{
    m_group_names->set_rows(std::move(rows));
}

RowModel<GroupEditorRow>* MainWindowDeviceProperties::group_rows() const
{
    return m_group_rows.get();
}

void MainWindowDeviceProperties::set_group_rows(std::vector<GroupEditorRow> rows)
{
    m_group_rows->set_rows(std::move(rows));
}

int MainWindowDeviceProperties::details_device() const
{
    return read_int("details_device");
}

void MainWindowDeviceProperties::set_details_device(int value)
{
    write("details_device", value);
}

int MainWindowDeviceProperties::rename_device() const
{
    return read_int("rename_device");
}

void MainWindowDeviceProperties::set_rename_device(int value)
{
    write("rename_device", value);
}

QString MainWindowDeviceProperties::rename_text() const
{
    return read_text("rename_text");
}

void MainWindowDeviceProperties::set_rename_text(const QString& value)
{
    write("rename_text", value);
}

int MainWindowDeviceProperties::picture_choice() const
{
    return read_int("picture_choice");
}

void MainWindowDeviceProperties::set_picture_choice(int value)
{
    write("picture_choice", value);
}

int MainWindowDeviceProperties::group_chooser_device() const
{
    return read_int("group_chooser_device");
}

void MainWindowDeviceProperties::set_group_chooser_device(int value)
{
    write("group_chooser_device", value);
}

QString MainWindowDeviceProperties::group_chooser_text() const
{
    return read_text("group_chooser_text");
}

void MainWindowDeviceProperties::set_group_chooser_text(const QString& value)
{
    write("group_chooser_text", value);
}

RowModel<GroupMemberRow>* MainWindowDeviceProperties::map_nodes() const
{
    return m_map_nodes.get();
}

void MainWindowDeviceProperties::set_map_nodes(std::vector<GroupMemberRow> rows)
{
    m_map_nodes->set_rows(std::move(rows));
}

RowModel<MapGroupLabel>* MainWindowDeviceProperties::map_labels() const
{
    return m_map_labels.get();
}

void MainWindowDeviceProperties::set_map_labels(std::vector<MapGroupLabel> rows)
{
    m_map_labels->set_rows(std::move(rows));
}

double MainWindowDeviceProperties::map_centre_x() const
{
    return read_real("map_centre_x");
}

void MainWindowDeviceProperties::set_map_centre_x(double value)
{
    write("map_centre_x", value);
}

double MainWindowDeviceProperties::map_centre_y() const
{
    return read_real("map_centre_y");
}

void MainWindowDeviceProperties::set_map_centre_y(double value)
{
    write("map_centre_y", value);
}

int MainWindowDeviceProperties::map_show() const
{
    return read_int("map_show");
}

void MainWindowDeviceProperties::set_map_show(int value)
{
    write("map_show", value);
}

QString MainWindowDeviceProperties::map_expanded_group() const
{
    return read_text("map_expanded_group");
}

void MainWindowDeviceProperties::set_map_expanded_group(const QString& value)
{
    write("map_expanded_group", value);
}

QString MainWindowDeviceProperties::history_view() const
{
    return read_text("history_view");
}

void MainWindowDeviceProperties::set_history_view(const QString& value)
{
    write("history_view", value);
}

RowModel<HistoryNumberRow>* MainWindowDeviceProperties::history_stats() const
{
    return m_history_stats.get();
}

void MainWindowDeviceProperties::set_history_stats(std::vector<HistoryNumberRow> rows)
{
    m_history_stats->set_rows(std::move(rows));
}

RowModel<HistoryDeviceRow>* MainWindowDeviceProperties::history_device_rows() const
{
    return m_history_device_rows.get();
}

void MainWindowDeviceProperties::set_history_device_rows(std::vector<HistoryDeviceRow> rows)
{
    m_history_device_rows->set_rows(std::move(rows));
}

QString MainWindowDeviceProperties::history_empty_text() const
{
    return read_text("history_empty_text");
}

void MainWindowDeviceProperties::set_history_empty_text(const QString& value)
{
    write("history_empty_text", value);
}

RowModel<AlertRow>* MainWindowDeviceProperties::alert_rows() const
{
    return m_alert_rows.get();
}

void MainWindowDeviceProperties::set_alert_rows(std::vector<AlertRow> rows)
{
    m_alert_rows->set_rows(std::move(rows));
}

RowModel<AlertRow>* MainWindowDeviceProperties::issue_rows() const
{
    return m_issue_rows.get();
}

void MainWindowDeviceProperties::set_issue_rows(std::vector<AlertRow> rows)
{
    m_issue_rows->set_rows(std::move(rows));
}

RowModel<ChangeRow>* MainWindowDeviceProperties::change_rows() const
{
    return m_change_rows.get();
}

void MainWindowDeviceProperties::set_change_rows(std::vector<ChangeRow> rows)
{
    m_change_rows->set_rows(std::move(rows));
}

QString MainWindowDeviceProperties::change_summary_text() const
{
    return read_text("change_summary_text");
}

void MainWindowDeviceProperties::set_change_summary_text(const QString& value)
{
    write("change_summary_text", value);
}

RowModel<TextRow>* MainWindowDeviceProperties::advice_rows() const
{
    return m_advice_rows.get();
}

void MainWindowDeviceProperties::set_advice_rows(std::vector<TextRow> rows)
{
    m_advice_rows->set_rows(std::move(rows));
}

RowModel<FirewallNoteRow>* MainWindowDeviceProperties::computer_firewall_rows() const
{
    return m_computer_firewall_rows.get();
}

void MainWindowDeviceProperties::set_computer_firewall_rows(std::vector<FirewallNoteRow> rows)
{
    m_computer_firewall_rows->set_rows(std::move(rows));
}

int MainWindowDeviceProperties::online_count() const
{
    return read_int("online_count");
}

void MainWindowDeviceProperties::set_online_count(int value)
{
    write("online_count", value);
}

int MainWindowDeviceProperties::untrusted_count() const
{
    return read_int("untrusted_count");
}

void MainWindowDeviceProperties::set_untrusted_count(int value)
{
    write("untrusted_count", value);
}

int MainWindowDeviceProperties::intruder_count() const
{
    return read_int("intruder_count");
}

void MainWindowDeviceProperties::set_intruder_count(int value)
{
    write("intruder_count", value);
}

QString MainWindowDeviceProperties::trusted_text() const
{
    return read_text("trusted_text");
}

void MainWindowDeviceProperties::set_trusted_text(const QString& value)
{
    write("trusted_text", value);
}

void MainWindowDeviceProperties::attach_models()
{
    attach_model("network_devices", m_network_devices.get());
    attach_model("device_order", m_device_order.get());
    attach_model("device_group_rows", m_device_group_rows.get());
    attach_model("group_names", m_group_names.get());
    attach_model("group_rows", m_group_rows.get());
    attach_model("map_nodes", m_map_nodes.get());
    attach_model("map_labels", m_map_labels.get());
    attach_model("history_stats", m_history_stats.get());
    attach_model("history_device_rows", m_history_device_rows.get());
    attach_model("alert_rows", m_alert_rows.get());
    attach_model("issue_rows", m_issue_rows.get());
    attach_model("change_rows", m_change_rows.get());
    attach_model("advice_rows", m_advice_rows.get());
    attach_model("computer_firewall_rows", m_computer_firewall_rows.get());
}

} // namespace lib
