#include "lib/main_window/main_window_sharing_properties.h"

namespace lib
{

MainWindowSharingProperties::MainWindowSharingProperties()
    : m_my_share_rows(std::make_unique<RowModel<LocalShareRow>>())
    , m_sharing_check_list(std::make_unique<RowModel<CheckResultRow>>())
    , m_this_computer_share_rows(std::make_unique<RowModel<SharedFolderRow>>())
    , m_network_share_rows(std::make_unique<RowModel<SharedFolderRow>>())
    , m_printer_list(std::make_unique<RowModel<PrinterRow>>())
    , m_network_printer_list(std::make_unique<RowModel<NetworkPrinterRow>>())
{
}

QString MainWindowSharingProperties::share_folder_path() const
{
    return read_text("share_folder_path");
}

void MainWindowSharingProperties::set_share_folder_path(const QString& value)
{
    write("share_folder_path", value);
}

QString MainWindowSharingProperties::share_name() const
{
    return read_text("share_name");
}

void MainWindowSharingProperties::set_share_name(const QString& value)
{
    write("share_name", value);
}

bool MainWindowSharingProperties::share_allow_changes() const
{
    return read_bool("share_allow_changes");
}

void MainWindowSharingProperties::set_share_allow_changes(bool value)
{
    write("share_allow_changes", value);
}

bool MainWindowSharingProperties::share_for_everyone() const
{
    return read_bool("share_for_everyone");
}

void MainWindowSharingProperties::set_share_for_everyone(bool value)
{
    write("share_for_everyone", value);
}

bool MainWindowSharingProperties::share_busy() const
{
    return read_bool("share_busy");
}

void MainWindowSharingProperties::set_share_busy(bool value)
{
    write("share_busy", value);
}

QString MainWindowSharingProperties::share_message() const
{
    return read_text("share_message");
}

void MainWindowSharingProperties::set_share_message(const QString& value)
{
    write("share_message", value);
}

bool MainWindowSharingProperties::share_message_ok() const
{
    return read_bool("share_message_ok");
}

void MainWindowSharingProperties::set_share_message_ok(bool value)
{
    write("share_message_ok", value);
}

RowModel<LocalShareRow>* MainWindowSharingProperties::my_share_rows() const
{
    return m_my_share_rows.get();
}

void MainWindowSharingProperties::set_my_share_rows(std::vector<LocalShareRow> rows)
{
    m_my_share_rows->set_rows(std::move(rows));
}

bool MainWindowSharingProperties::sharing_ready() const
{
    return read_bool("sharing_ready");
}

void MainWindowSharingProperties::set_sharing_ready(bool value)
{
    write("sharing_ready", value);
}

bool MainWindowSharingProperties::sharing_checked() const
{
    return read_bool("sharing_checked");
}

void MainWindowSharingProperties::set_sharing_checked(bool value)
{
    write("sharing_checked", value);
}

QString MainWindowSharingProperties::sharing_state_text() const
{
    return read_text("sharing_state_text");
}

void MainWindowSharingProperties::set_sharing_state_text(const QString& value)
{
    write("sharing_state_text", value);
}

bool MainWindowSharingProperties::sharing_setup_busy() const
{
    return read_bool("sharing_setup_busy");
}

void MainWindowSharingProperties::set_sharing_setup_busy(bool value)
{
    write("sharing_setup_busy", value);
}

QString MainWindowSharingProperties::user_name() const
{
    return read_text("user_name");
}

void MainWindowSharingProperties::set_user_name(const QString& value)
{
    write("user_name", value);
}

bool MainWindowSharingProperties::sharing_check_busy() const
{
    return read_bool("sharing_check_busy");
}

void MainWindowSharingProperties::set_sharing_check_busy(bool value)
{
    write("sharing_check_busy", value);
}

RowModel<CheckResultRow>* MainWindowSharingProperties::sharing_check_list() const
{
    return m_sharing_check_list.get();
}

void MainWindowSharingProperties::set_sharing_check_list(std::vector<CheckResultRow> rows)
{
    m_sharing_check_list->set_rows(std::move(rows));
}

QString MainWindowSharingProperties::sharing_check_text() const
{
    return read_text("sharing_check_text");
}

void MainWindowSharingProperties::set_sharing_check_text(const QString& value)
{
    write("sharing_check_text", value);
}

QString MainWindowSharingProperties::own_computer_name() const
{
    return read_text("own_computer_name");
}

void MainWindowSharingProperties::set_own_computer_name(const QString& value)
{
    write("own_computer_name", value);
}

RowModel<SharedFolderRow>* MainWindowSharingProperties::this_computer_share_rows() const
{
    return m_this_computer_share_rows.get();
}

void MainWindowSharingProperties::set_this_computer_share_rows(std::vector<SharedFolderRow> rows)
{
    m_this_computer_share_rows->set_rows(std::move(rows));
}

RowModel<SharedFolderRow>* MainWindowSharingProperties::network_share_rows() const
{
    return m_network_share_rows.get();
}

void MainWindowSharingProperties::set_network_share_rows(std::vector<SharedFolderRow> rows)
{
    m_network_share_rows->set_rows(std::move(rows));
}

bool MainWindowSharingProperties::share_search_busy() const
{
    return read_bool("share_search_busy");
}

void MainWindowSharingProperties::set_share_search_busy(bool value)
{
    write("share_search_busy", value);
}

QString MainWindowSharingProperties::share_search_text() const
{
    return read_text("share_search_text");
}

void MainWindowSharingProperties::set_share_search_text(const QString& value)
{
    write("share_search_text", value);
}

int MainWindowSharingProperties::shared_selected_computer() const
{
    return read_int("shared_selected_computer");
}

void MainWindowSharingProperties::set_shared_selected_computer(int value)
{
    write("shared_selected_computer", value);
}

int MainWindowSharingProperties::shared_selected_folder() const
{
    return read_int("shared_selected_folder");
}

void MainWindowSharingProperties::set_shared_selected_folder(int value)
{
    write("shared_selected_folder", value);
}

bool MainWindowSharingProperties::printing_ready() const
{
    return read_bool("printing_ready");
}

void MainWindowSharingProperties::set_printing_ready(bool value)
{
    write("printing_ready", value);
}

QString MainWindowSharingProperties::printer_status_text() const
{
    return read_text("printer_status_text");
}

void MainWindowSharingProperties::set_printer_status_text(const QString& value)
{
    write("printer_status_text", value);
}

RowModel<PrinterRow>* MainWindowSharingProperties::printer_list() const
{
    return m_printer_list.get();
}

void MainWindowSharingProperties::set_printer_list(std::vector<PrinterRow> rows)
{
    m_printer_list->set_rows(std::move(rows));
}

RowModel<NetworkPrinterRow>* MainWindowSharingProperties::network_printer_list() const
{
    return m_network_printer_list.get();
}

void MainWindowSharingProperties::set_network_printer_list(std::vector<NetworkPrinterRow> rows)
{
    m_network_printer_list->set_rows(std::move(rows));
}

bool MainWindowSharingProperties::printer_search_busy() const
{
    return read_bool("printer_search_busy");
}

void MainWindowSharingProperties::set_printer_search_busy(bool value)
{
    write("printer_search_busy", value);
}

QString MainWindowSharingProperties::printer_search_text() const
{
    return read_text("printer_search_text");
}

void MainWindowSharingProperties::set_printer_search_text(const QString& value)
{
    write("printer_search_text", value);
}

bool MainWindowSharingProperties::printer_busy() const
{
    return read_bool("printer_busy");
}

void MainWindowSharingProperties::set_printer_busy(bool value)
{
    write("printer_busy", value);
}

QString MainWindowSharingProperties::printer_message() const
{
    return read_text("printer_message");
}

void MainWindowSharingProperties::set_printer_message(const QString& value)
{
    write("printer_message", value);
}

bool MainWindowSharingProperties::printer_message_ok() const
{
    return read_bool("printer_message_ok");
}

void MainWindowSharingProperties::set_printer_message_ok(bool value)
{
    write("printer_message_ok", value);
}

bool MainWindowSharingProperties::printer_setup_busy() const
{
    return read_bool("printer_setup_busy");
}

void MainWindowSharingProperties::set_printer_setup_busy(bool value)
{
    write("printer_setup_busy", value);
}

void MainWindowSharingProperties::attach_models()
{
    attach_model("my_share_rows", m_my_share_rows.get());
    attach_model("sharing_check_list", m_sharing_check_list.get());
    attach_model("this_computer_share_rows", m_this_computer_share_rows.get());
    attach_model("network_share_rows", m_network_share_rows.get());
    attach_model("printer_list", m_printer_list.get());
    attach_model("network_printer_list", m_network_printer_list.get());
}

} // namespace lib
