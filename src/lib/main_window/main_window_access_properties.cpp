#include "lib/main_window/main_window_access_properties.h"

namespace lib
{

MainWindowAccessProperties::MainWindowAccessProperties()
    : m_access_rows(std::make_unique<RowModel<AccessRow>>())
    , m_add_steps(std::make_unique<RowModel<TextRow>>())
    , m_add_tips(std::make_unique<RowModel<TextRow>>())
    , m_add_new_devices(std::make_unique<RowModel<ShortDeviceRow>>())
    , m_wifi_review_list(std::make_unique<RowModel<CheckResultRow>>())
    , m_unapproved_device_list(std::make_unique<RowModel<ShortDeviceRow>>())
    , m_router_checklist(std::make_unique<RowModel<TextRow>>())
{
}

RowModel<AccessRow>* MainWindowAccessProperties::access_rows() const
{
    return m_access_rows.get();
}

void MainWindowAccessProperties::set_access_rows(std::vector<AccessRow> rows)
{
    m_access_rows->set_rows(std::move(rows));
}

QString MainWindowAccessProperties::access_summary_text() const
{
    return read_text("access_summary_text");
}

void MainWindowAccessProperties::set_access_summary_text(const QString& value)
{
    write("access_summary_text", value);
}

bool MainWindowAccessProperties::access_pause_running() const
{
    return read_bool("access_pause_running");
}

void MainWindowAccessProperties::set_access_pause_running(bool value)
{
    write("access_pause_running", value);
}

int MainWindowAccessProperties::router_index() const
{
    return read_int("router_index");
}

void MainWindowAccessProperties::set_router_index(int value)
{
    write("router_index", value);
}

QString MainWindowAccessProperties::router_maker_name() const
{
    return read_text("router_maker_name");
}

void MainWindowAccessProperties::set_router_maker_name(const QString& value)
{
    write("router_maker_name", value);
}

QString MainWindowAccessProperties::router_steps_text() const
{
    return read_text("router_steps_text");
}

void MainWindowAccessProperties::set_router_steps_text(const QString& value)
{
    write("router_steps_text", value);
}

int MainWindowAccessProperties::add_step() const
{
    return read_int("add_step");
}

void MainWindowAccessProperties::set_add_step(int value)
{
    write("add_step", value);
}

bool MainWindowAccessProperties::add_by_cable() const
{
    return read_bool("add_by_cable");
}

void MainWindowAccessProperties::set_add_by_cable(bool value)
{
    write("add_by_cable", value);
}

bool MainWindowAccessProperties::add_kind_cable_ok() const
{
    return read_bool("add_kind_cable_ok");
}

void MainWindowAccessProperties::set_add_kind_cable_ok(bool value)
{
    write("add_kind_cable_ok", value);
}

QString MainWindowAccessProperties::add_title_text() const
{
    return read_text("add_title_text");
}

void MainWindowAccessProperties::set_add_title_text(const QString& value)
{
    write("add_title_text", value);
}

RowModel<TextRow>* MainWindowAccessProperties::add_steps() const
{
    return m_add_steps.get();
}

void MainWindowAccessProperties::set_add_steps(std::vector<TextRow> rows)
{
    m_add_steps->set_rows(std::move(rows));
}

RowModel<TextRow>* MainWindowAccessProperties::add_tips() const
{
    return m_add_tips.get();
}

void MainWindowAccessProperties::set_add_tips(std::vector<TextRow> rows)
{
    m_add_tips->set_rows(std::move(rows));
}

RowModel<ShortDeviceRow>* MainWindowAccessProperties::add_new_devices() const
{
    return m_add_new_devices.get();
}

void MainWindowAccessProperties::set_add_new_devices(std::vector<ShortDeviceRow> rows)
{
    m_add_new_devices->set_rows(std::move(rows));
}

QString MainWindowAccessProperties::wifi_network_name() const
{
    return read_text("wifi_network_name");
}

void MainWindowAccessProperties::set_wifi_network_name(const QString& value)
{
    write("wifi_network_name", value);
}

QString MainWindowAccessProperties::wifi_security_text() const
{
    return read_text("wifi_security_text");
}

void MainWindowAccessProperties::set_wifi_security_text(const QString& value)
{
    write("wifi_security_text", value);
}

bool MainWindowAccessProperties::wifi_password_shown() const
{
    return read_bool("wifi_password_shown");
}

void MainWindowAccessProperties::set_wifi_password_shown(bool value)
{
    write("wifi_password_shown", value);
}

QString MainWindowAccessProperties::wifi_password_text() const
{
    return read_text("wifi_password_text");
}

void MainWindowAccessProperties::set_wifi_password_text(const QString& value)
{
    write("wifi_password_text", value);
}

QImage MainWindowAccessProperties::wifi_join_code() const
{
    return read_image("wifi_join_code");
}

void MainWindowAccessProperties::set_wifi_join_code(const QImage& image)
{
    write_image("wifi_join_code", image);
}

bool MainWindowAccessProperties::wifi_secret_busy() const
{
    return read_bool("wifi_secret_busy");
}

void MainWindowAccessProperties::set_wifi_secret_busy(bool value)
{
    write("wifi_secret_busy", value);
}

QString MainWindowAccessProperties::wifi_secret_message() const
{
    return read_text("wifi_secret_message");
}

void MainWindowAccessProperties::set_wifi_secret_message(const QString& value)
{
    write("wifi_secret_message", value);
}

bool MainWindowAccessProperties::wifi_review_busy() const
{
    return read_bool("wifi_review_busy");
}

void MainWindowAccessProperties::set_wifi_review_busy(bool value)
{
    write("wifi_review_busy", value);
}

QString MainWindowAccessProperties::wifi_review_text() const
{
    return read_text("wifi_review_text");
}

void MainWindowAccessProperties::set_wifi_review_text(const QString& value)
{
    write("wifi_review_text", value);
}

QString MainWindowAccessProperties::wifi_review_done_text() const
{
    return read_text("wifi_review_done_text");
}

void MainWindowAccessProperties::set_wifi_review_done_text(const QString& value)
{
    write("wifi_review_done_text", value);
}

RowModel<CheckResultRow>* MainWindowAccessProperties::wifi_review_list() const
{
    return m_wifi_review_list.get();
}

void MainWindowAccessProperties::set_wifi_review_list(std::vector<CheckResultRow> rows)
{
    m_wifi_review_list->set_rows(std::move(rows));
}

bool MainWindowAccessProperties::password_check_busy() const
{
    return read_bool("password_check_busy");
}

void MainWindowAccessProperties::set_password_check_busy(bool value)
{
    write("password_check_busy", value);
}

bool MainWindowAccessProperties::password_check_ok() const
{
    return read_bool("password_check_ok");
}

void MainWindowAccessProperties::set_password_check_ok(bool value)
{
    write("password_check_ok", value);
}

QString MainWindowAccessProperties::password_check_text() const
{
    return read_text("password_check_text");
}

void MainWindowAccessProperties::set_password_check_text(const QString& value)
{
    write("password_check_text", value);
}

RowModel<ShortDeviceRow>* MainWindowAccessProperties::unapproved_device_list() const
{
    return m_unapproved_device_list.get();
}

void MainWindowAccessProperties::set_unapproved_device_list(std::vector<ShortDeviceRow> rows)
{
    m_unapproved_device_list->set_rows(std::move(rows));
}

RowModel<TextRow>* MainWindowAccessProperties::router_checklist() const
{
    return m_router_checklist.get();
}

void MainWindowAccessProperties::set_router_checklist(std::vector<TextRow> rows)
{
    m_router_checklist->set_rows(std::move(rows));
}

void MainWindowAccessProperties::attach_models()
{
    attach_model("access_rows", m_access_rows.get());
    attach_model("add_steps", m_add_steps.get());
    attach_model("add_tips", m_add_tips.get());
    attach_model("add_new_devices", m_add_new_devices.get());
    attach_model("wifi_review_list", m_wifi_review_list.get());
    attach_model("unapproved_device_list", m_unapproved_device_list.get());
    attach_model("router_checklist", m_router_checklist.get());
}

} // namespace lib
