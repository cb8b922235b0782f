#pragma once

#include "lib/window/row_model.h"
#include "lib/rows/check_result_row.h"
#include "lib/rows/local_share_row.h"
#include "lib/rows/network_printer_row.h"
#include "lib/rows/printer_row.h"
#include "lib/rows/shared_folder_row.h"
#include "lib/window/window_root_access.h"

#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// Folder sharing, shared folders and printers.
class MainWindowSharingProperties : public virtual WindowRootAccess
{
public:
    MainWindowSharingProperties();

    // folder chosen to share
    [[nodiscard]] QString share_folder_path() const;
    void set_share_folder_path(const QString& value);
    // share name
    [[nodiscard]] QString share_name() const;
    void set_share_name(const QString& value);
    // people may change the files
    [[nodiscard]] bool share_allow_changes() const;
    void set_share_allow_changes(bool value);
    // share with everyone on the network
    [[nodiscard]] bool share_for_everyone() const;
    void set_share_for_everyone(bool value);
    // sharing the folder runs
    [[nodiscard]] bool share_busy() const;
    void set_share_busy(bool value);
    // the Share a Folder page's message line
    [[nodiscard]] QString share_message() const;
    void set_share_message(const QString& value);
    // share_message reports success
    [[nodiscard]] bool share_message_ok() const;
    void set_share_message_ok(bool value);
    // folders this computer shares
    [[nodiscard]] RowModel<LocalShareRow>* my_share_rows() const;
    void set_my_share_rows(std::vector<LocalShareRow> rows);
    // folder sharing works on this computer
    [[nodiscard]] bool sharing_ready() const;
    void set_sharing_ready(bool value);
    // the sharing state was read at least once
    [[nodiscard]] bool sharing_checked() const;
    void set_sharing_checked(bool value);
    // sentence about this computer's sharing state
    [[nodiscard]] QString sharing_state_text() const;
    void set_sharing_state_text(const QString& value);
    // setting up folder sharing runs
    [[nodiscard]] bool sharing_setup_busy() const;
    void set_sharing_setup_busy(bool value);
    // user name of the person signed in to this computer
    [[nodiscard]] QString user_name() const;
    void set_user_name(const QString& value);
    // the fix of sharing problems runs
    [[nodiscard]] bool sharing_check_busy() const;
    void set_sharing_check_busy(bool value);
    // findings of the sharing check
    [[nodiscard]] RowModel<CheckResultRow>* sharing_check_list() const;
    void set_sharing_check_list(std::vector<CheckResultRow> rows);
    // the sharing check's summary
    [[nodiscard]] QString sharing_check_text() const;
    void set_sharing_check_text(const QString& value);
    // this computer's name
    [[nodiscard]] QString own_computer_name() const;
    void set_own_computer_name(const QString& value);
    // this computer's rows of the Shared Folders page
    [[nodiscard]] RowModel<SharedFolderRow>* this_computer_share_rows() const;
    void set_this_computer_share_rows(std::vector<SharedFolderRow> rows);
    // other computers that share folders, with their folders
    [[nodiscard]] RowModel<SharedFolderRow>* network_share_rows() const;
    void set_network_share_rows(std::vector<SharedFolderRow> rows);
    // the search for shared folders runs
    [[nodiscard]] bool share_search_busy() const;
    void set_share_search_busy(bool value);
    // note under the shared folders list
    [[nodiscard]] QString share_search_text() const;
    void set_share_search_text(const QString& value);
    // chosen computer row; -1 none
    [[nodiscard]] int shared_selected_computer() const;
    void set_shared_selected_computer(int value);
    // chosen folder row; -1 none
    [[nodiscard]] int shared_selected_folder() const;
    void set_shared_selected_folder(int value);
    // the printing software is present and printer sharing is on
    [[nodiscard]] bool printing_ready() const;
    void set_printing_ready(bool value);
    // sentence about printer sharing
    [[nodiscard]] QString printer_status_text() const;
    void set_printer_status_text(const QString& value);
    // this computer's printers
    [[nodiscard]] RowModel<PrinterRow>* printer_list() const;
    void set_printer_list(std::vector<PrinterRow> rows);
    // printers found on the network
    [[nodiscard]] RowModel<NetworkPrinterRow>* network_printer_list() const;
    void set_network_printer_list(std::vector<NetworkPrinterRow> rows);
    // the search for network printers runs
    [[nodiscard]] bool printer_search_busy() const;
    void set_printer_search_busy(bool value);
    // note when the search found no printers
    [[nodiscard]] QString printer_search_text() const;
    void set_printer_search_text(const QString& value);
    // a printer action runs
    [[nodiscard]] bool printer_busy() const;
    void set_printer_busy(bool value);
    // the Share a Printer page's message line
    [[nodiscard]] QString printer_message() const;
    void set_printer_message(const QString& value);
    // printer_message reports progress or success
    [[nodiscard]] bool printer_message_ok() const;
    void set_printer_message_ok(bool value);
    // setting up printing runs
    [[nodiscard]] bool printer_setup_busy() const;
    void set_printer_setup_busy(bool value);

protected:
    /// Hands the models to the QML root; called once the root exists.
    void attach_models();

private:
    std::unique_ptr<RowModel<LocalShareRow>> m_my_share_rows;
    std::unique_ptr<RowModel<CheckResultRow>> m_sharing_check_list;
    std::unique_ptr<RowModel<SharedFolderRow>> m_this_computer_share_rows;
    std::unique_ptr<RowModel<SharedFolderRow>> m_network_share_rows;
    std::unique_ptr<RowModel<PrinterRow>> m_printer_list;
    std::unique_ptr<RowModel<NetworkPrinterRow>> m_network_printer_list;
};

} // namespace lib
