#pragma once

#include "lib/window/row_model.h"
#include "lib/rows/colour_choice_row.h"
#include "lib/rows/star_row.h"
#include "lib/rows/text_row.h"
#include "lib/window/window_root_access.h"

#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// Frame and navigation, status header, admin and Link-password states, settings switches, looks and help documents.
class MainWindowFrameProperties : public virtual WindowRootAccess
{
public:
    MainWindowFrameProperties();

    // page shown: 0 Tasks, 1 Map, 2 Shares, 3 Status, 4 Guide, 5 Link, 6 Devices
    [[nodiscard]] int main_page() const;
    void set_main_page(int value);
    // main page the Tasks frame leads back to; -1 none
    [[nodiscard]] int task_page() const;
    void set_task_page(int value);
    // a task page is open inside the Tasks frame
    [[nodiscard]] bool task_open() const;
    void set_task_open(bool value);
    // title of the open task page, which selects it
    [[nodiscard]] QString task_title() const;
    void set_task_title(const QString& value);
    // one-line notice; shown while not empty, cleared by the window after 2800 ms + 45 ms per grapheme
    [[nodiscard]] QString notice_text() const;
    void set_notice_text(const QString& value);
    // a network scan runs; the header shows the scan notice
    [[nodiscard]] bool scanning() const;
    void set_scanning(bool value);
    // the About dialog is shown
    [[nodiscard]] bool about_open() const;
    void set_about_open(bool value);
    // program version shown by the About dialog
    [[nodiscard]] QString version_text() const;
    void set_version_text(const QString& value);
    // this computer is connected to a network
    [[nodiscard]] bool connected() const;
    void set_connected(bool value);
    // "Connected" or "Not connected"
    [[nodiscard]] QString connection_word() const;
    void set_connection_word(const QString& value);
    // shown name of the current network
    [[nodiscard]] QString network_name() const;
    void set_network_name(const QString& value);
    // 0 no admin password, 1 viewing only, 2 signed in
    [[nodiscard]] int admin_state() const;
    void set_admin_state(int value);
    // sentence for admin_state
    [[nodiscard]] QString admin_state_text() const;
    void set_admin_state_text(const QString& value);
    // a Link password is set
    [[nodiscard]] bool link_password_set() const;
    void set_link_password_set(bool value);
    // sentence for the Link password state
    [[nodiscard]] QString link_password_text() const;
    void set_link_password_text(const QString& value);
    // look up the public address and its owner (setting "external_ip")
    [[nodiscard]] bool external_ip() const;
    void set_external_ip(bool value);
    // probe the devices of the network (setting "probe")
    [[nodiscard]] bool probe() const;
    void set_probe(bool value);
    // the Devices page also lists offline devices (setting "show_offline")
    [[nodiscard]] bool show_offline() const;
    void set_show_offline(bool value);
    // alert sounds are on (marker file "alert-sounds-off" absent)
    [[nodiscard]] bool alert_sounds() const;
    void set_alert_sounds(bool value);
    // the program starts at login
    [[nodiscard]] bool start_at_login() const;
    void set_start_at_login(bool value);
    // the map's star field moves (setting "stars_anim")
    [[nodiscard]] bool stars_anim() const;
    void set_stars_anim(bool value);
    // id of the colour theme
    [[nodiscard]] QString theme_name() const;
    void set_theme_name(const QString& value);
    // id of the map pedestal colour
    [[nodiscard]] QString pad_style() const;
    void set_pad_style(const QString& value);
    // id of the folder colour
    [[nodiscard]] QString folder_style() const;
    void set_folder_style(const QString& value);
    // Bright Eye Protection is on (setting "bright_eye")
    [[nodiscard]] bool eye_protection() const;
    void set_eye_protection(bool value);
    // colour themes to choose from
    [[nodiscard]] RowModel<ColourChoiceRow>* theme_choices() const;
    void set_theme_choices(std::vector<ColourChoiceRow> rows);
    // folder colours to choose from
    [[nodiscard]] RowModel<ColourChoiceRow>* folder_style_choices() const;
    void set_folder_style_choices(std::vector<ColourChoiceRow> rows);
    // map background's name (setting "map_bg")
    [[nodiscard]] QString map_background() const;
    void set_map_background(const QString& value);
    // moving stars of the map background; the one model kept and changed in place
    [[nodiscard]] RowModel<StarRow>* star_field_rows() const;
    void set_star_field_rows(std::vector<StarRow> rows);
    // id of the help topic shown; empty shows the topic list
    [[nodiscard]] QString help_topic() const;
    void set_help_topic(const QString& value);
    // title of the help document shown
    [[nodiscard]] QString help_title() const;
    void set_help_title(const QString& value);
    // the help document laid out in lines
    [[nodiscard]] RowModel<TextRow>* help_paragraphs() const;
    void set_help_paragraphs(std::vector<TextRow> rows);
    // height of the laid-out help document in logical pixels
    [[nodiscard]] double help_text_height() const;
    void set_help_text_height(double value);

protected:
    /// Hands the models to the QML root; called once the root exists.
    void attach_models();

private:
    std::unique_ptr<RowModel<ColourChoiceRow>> m_theme_choices;
    std::unique_ptr<RowModel<ColourChoiceRow>> m_folder_style_choices;
    std::unique_ptr<RowModel<StarRow>> m_star_field_rows;
    std::unique_ptr<RowModel<TextRow>> m_help_paragraphs;
};

} // namespace lib
