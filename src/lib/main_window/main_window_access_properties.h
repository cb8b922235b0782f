#pragma once

#include "lib/window/row_model.h"
#include "lib/rows/access_row.h"
#include "lib/rows/check_result_row.h"
#include "lib/rows/short_device_row.h"
#include "lib/rows/text_row.h"
#include "lib/window/window_root_access.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// Net Access Control, Add a Device with the Wi-Fi password box, and Wi-Fi Defence.
class MainWindowAccessProperties : public virtual WindowRootAccess
{
public:
    MainWindowAccessProperties();

    // devices of the Internet-access plan with their rules
    [[nodiscard]] RowModel<AccessRow>* access_rows() const;
    void set_access_rows(std::vector<AccessRow> rows);
    // summary of the access plan
    [[nodiscard]] QString access_summary_text() const;
    void set_access_summary_text(const QString& value);
    // a pause or curfew is in force now
    [[nodiscard]] bool access_pause_running() const;
    void set_access_pause_running(bool value);
    // index of the router in network_devices; -1 none
    [[nodiscard]] int router_index() const;
    void set_router_index(int value);
    // the router's maker
    [[nodiscard]] QString router_maker_name() const;
    void set_router_maker_name(const QString& value);
    // steps to set the rules in that router
    [[nodiscard]] QString router_steps_text() const;
    void set_router_steps_text(const QString& value);
    // step the Add a Device page shows, from 0
    [[nodiscard]] int add_step() const;
    void set_add_step(int value);
    // the user chose to connect with a cable
    [[nodiscard]] bool add_by_cable() const;
    void set_add_by_cable(bool value);
    // the chosen kind can join with a cable
    [[nodiscard]] bool add_kind_cable_ok() const;
    void set_add_kind_cable_ok(bool value);
    // chosen kind and how it joins
    [[nodiscard]] QString add_title_text() const;
    void set_add_title_text(const QString& value);
    // numbered joining steps
    [[nodiscard]] RowModel<TextRow>* add_steps() const;
    void set_add_steps(std::vector<TextRow> rows);
    // "Good to know" tips
    [[nodiscard]] RowModel<TextRow>* add_tips() const;
    void set_add_tips(std::vector<TextRow> rows);
    // devices that appeared since the kind was chosen
    [[nodiscard]] RowModel<ShortDeviceRow>* add_new_devices() const;
    void set_add_new_devices(std::vector<ShortDeviceRow> rows);
    // name of this computer's Wi-Fi network
    [[nodiscard]] QString wifi_network_name() const;
    void set_wifi_network_name(const QString& value);
    // security of that network
    [[nodiscard]] QString wifi_security_text() const;
    void set_wifi_security_text(const QString& value);
    // the password and the join code are shown
    [[nodiscard]] bool wifi_password_shown() const;
    void set_wifi_password_shown(bool value);
    // the revealed Wi-Fi password; empty while hidden
    [[nodiscard]] QString wifi_password_text() const;
    void set_wifi_password_text(const QString& value);
    // QR code that joins a phone to the network (an image:// address in QML)
    [[nodiscard]] QImage wifi_join_code() const;
    void set_wifi_join_code(const QImage& image);
    // revealing the password runs
    [[nodiscard]] bool wifi_secret_busy() const;
    void set_wifi_secret_busy(bool value);
    // why the password is not shown
    [[nodiscard]] QString wifi_secret_message() const;
    void set_wifi_secret_message(const QString& value);
    // the Wi-Fi security review runs
    [[nodiscard]] bool wifi_review_busy() const;
    void set_wifi_review_busy(bool value);
    // the review's log
    [[nodiscard]] QString wifi_review_text() const;
    void set_wifi_review_text(const QString& value);
    // the review's short result
    [[nodiscard]] QString wifi_review_done_text() const;
    void set_wifi_review_done_text(const QString& value);
    // the review's findings
    [[nodiscard]] RowModel<CheckResultRow>* wifi_review_list() const;
    void set_wifi_review_list(std::vector<CheckResultRow> rows);
    // the Wi-Fi password check runs
    [[nodiscard]] bool password_check_busy() const;
    void set_password_check_busy(bool value);
    // the password was rated strong enough
    [[nodiscard]] bool password_check_ok() const;
    void set_password_check_ok(bool value);
    // the rating sentence
    [[nodiscard]] QString password_check_text() const;
    void set_password_check_text(const QString& value);
    // devices not yet trusted
    [[nodiscard]] RowModel<ShortDeviceRow>* unapproved_device_list() const;
    void set_unapproved_device_list(std::vector<ShortDeviceRow> rows);
    // the six router checklist rows
    [[nodiscard]] RowModel<TextRow>* router_checklist() const;
    void set_router_checklist(std::vector<TextRow> rows);

protected:
    /// Hands the models to the QML root; called once the root exists.
    void attach_models();

private:
    std::unique_ptr<RowModel<AccessRow>> m_access_rows;
    std::unique_ptr<RowModel<TextRow>> m_add_steps;
    std::unique_ptr<RowModel<TextRow>> m_add_tips;
    std::unique_ptr<RowModel<ShortDeviceRow>> m_add_new_devices;
    std::unique_ptr<RowModel<CheckResultRow>> m_wifi_review_list;
    std::unique_ptr<RowModel<ShortDeviceRow>> m_unapproved_device_list;
    std::unique_ptr<RowModel<TextRow>> m_router_checklist;
};

} // namespace lib
