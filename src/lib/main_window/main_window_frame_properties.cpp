#include "lib/main_window/main_window_frame_properties.h"

namespace lib
{

MainWindowFrameProperties::MainWindowFrameProperties()
    : m_theme_choices(std::make_unique<RowModel<ColourChoiceRow>>())
    , m_folder_style_choices(std::make_unique<RowModel<ColourChoiceRow>>())
    , m_star_field_rows(std::make_unique<RowModel<StarRow>>())
    , m_help_paragraphs(std::make_unique<RowModel<TextRow>>())
{
}

int MainWindowFrameProperties::main_page() const
{
    return read_int("main_page");
}

void MainWindowFrameProperties::set_main_page(int value)
{
    write("main_page", value);
}

int MainWindowFrameProperties::task_page() const
{
    return read_int("task_page");
}

void MainWindowFrameProperties::set_task_page(int value)
{
    write("task_page", value);
}

bool MainWindowFrameProperties::task_open() const
{
    return read_bool("task_open");
}

void MainWindowFrameProperties::set_task_open(bool value)
{
    write("task_open", value);
}

QString MainWindowFrameProperties::task_title() const
{
    return read_text("task_title");
}

void MainWindowFrameProperties::set_task_title(const QString& value)
{
    write("task_title", value);
}

QString MainWindowFrameProperties::notice_text() const
{
    return read_text("notice_text");
}

void MainWindowFrameProperties::set_notice_text(const QString& value)
{
    write("notice_text", value);
}

bool MainWindowFrameProperties::scanning() const
{
    return read_bool("scanning");
}

void MainWindowFrameProperties::set_scanning(bool value)
{
    write("scanning", value);
}

bool MainWindowFrameProperties::about_open() const
{
    return read_bool("about_open");
}

void MainWindowFrameProperties::set_about_open(bool value)
{
    write("about_open", value);
}

QString MainWindowFrameProperties::version_text() const
{
    return read_text("version_text");
}

void MainWindowFrameProperties::set_version_text(const QString& value)
{
    write("version_text", value);
}

bool MainWindowFrameProperties::connected() const
{
    return read_bool("connected");
}

void MainWindowFrameProperties::set_connected(bool value)
{
    write("connected", value);
}

QString MainWindowFrameProperties::connection_word() const
{
    return read_text("connection_word");
}

void MainWindowFrameProperties::set_connection_word(const QString& value)
{
    write("connection_word", value);
}

QString MainWindowFrameProperties::network_name() const
{
    return read_text("network_name");
}

void MainWindowFrameProperties::set_network_name(const QString& value)
{
    write("network_name", value);
}

int MainWindowFrameProperties::admin_state() const
{
    return read_int("admin_state");
}

void MainWindowFrameProperties::set_admin_state(int value)
{
    write("admin_state", value);
}

QString MainWindowFrameProperties::admin_state_text() const
{
    return read_text("admin_state_text");
}

void MainWindowFrameProperties::set_admin_state_text(const QString& value)
{
    write("admin_state_text", value);
}

bool MainWindowFrameProperties::link_password_set() const
{
    return read_bool("link_password_set");
}

void MainWindowFrameProperties::set_link_password_set(bool value)
{
    write("link_password_set", value);
}

QString MainWindowFrameProperties::link_password_text() const
{
    return read_text("link_password_text");
}

void MainWindowFrameProperties::set_link_password_text(const QString& value)
{
    write("link_password_text", value);
}

bool MainWindowFrameProperties::external_ip() const
{
    return read_bool("external_ip");
}

void MainWindowFrameProperties::set_external_ip(bool value)
{
    write("external_ip", value);
}

bool MainWindowFrameProperties::probe() const
{
    return read_bool("probe");
}

void MainWindowFrameProperties::set_probe(bool value)
{
    write("probe", value);
}

bool MainWindowFrameProperties::show_offline() const
{
    return read_bool("show_offline");
}

void MainWindowFrameProperties::set_show_offline(bool value)
{
    write("show_offline", value);
}

bool MainWindowFrameProperties::alert_sounds() const
{
    return read_bool("alert_sounds");
}

void MainWindowFrameProperties::set_alert_sounds(bool value)
{
    write("alert_sounds", value);
}

bool MainWindowFrameProperties::start_at_login() const
{
    return read_bool("start_at_login");
}

void MainWindowFrameProperties::set_start_at_login(bool value)
{
    write("start_at_login", value);
}

bool MainWindowFrameProperties::stars_anim() const
{
    return read_bool("stars_anim");
}

void MainWindowFrameProperties::set_stars_anim(bool value)
{
    write("stars_anim", value);
}

QString MainWindowFrameProperties::theme_name() const
{
    return read_text("theme_name");
}

void MainWindowFrameProperties::set_theme_name(const QString& value)
{
    write("theme_name", value);
}

QString MainWindowFrameProperties::pad_style() const
{
    return read_text("pad_style");
}

void MainWindowFrameProperties::set_pad_style(const QString& value)
{
    write("pad_style", value);
}

QString MainWindowFrameProperties::folder_style() const
{
    return read_text("folder_style");
}

void MainWindowFrameProperties::set_folder_style(const QString& value)
{
    write("folder_style", value);
}

bool MainWindowFrameProperties::eye_protection() const
{
    return read_bool("eye_protection");
}

void MainWindowFrameProperties::set_eye_protection(bool value)
{
    write("eye_protection", value);
}

RowModel<ColourChoiceRow>* MainWindowFrameProperties::theme_choices() const
{
    return m_theme_choices.get();
}

void MainWindowFrameProperties::set_theme_choices(std::vector<ColourChoiceRow> rows)
{
    m_theme_choices->set_rows(std::move(rows));
}

RowModel<ColourChoiceRow>* MainWindowFrameProperties::folder_style_choices() const
{
    return m_folder_style_choices.get();
}

void MainWindowFrameProperties::set_folder_style_choices(std::vector<ColourChoiceRow> rows)
{
    m_folder_style_choices->set_rows(std::move(rows));
}

QString MainWindowFrameProperties::map_background() const
{
    return read_text("map_background");
}

void MainWindowFrameProperties::set_map_background(const QString& value)
{
    write("map_background", value);
}

RowModel<StarRow>* MainWindowFrameProperties::star_field_rows() const
{
    return m_star_field_rows.get();
}

void MainWindowFrameProperties::set_star_field_rows(std::vector<StarRow> rows)
{
    m_star_field_rows->set_rows(std::move(rows));
}

QString MainWindowFrameProperties::help_topic() const
{
    return read_text("help_topic");
}

void MainWindowFrameProperties::set_help_topic(const QString& value)
{
    write("help_topic", value);
}

QString MainWindowFrameProperties::help_title() const
{
    return read_text("help_title");
}

void MainWindowFrameProperties::set_help_title(const QString& value)
{
    write("help_title", value);
}

RowModel<TextRow>* MainWindowFrameProperties::help_paragraphs() const
{
    return m_help_paragraphs.get();
}

void MainWindowFrameProperties::set_help_paragraphs(std::vector<TextRow> rows)
{
    m_help_paragraphs->set_rows(std::move(rows));
}

double MainWindowFrameProperties::help_text_height() const
{
    return read_real("help_text_height");
}

void MainWindowFrameProperties::set_help_text_height(double value)
{
    write("help_text_height", value);
}

void MainWindowFrameProperties::attach_models()
{
    attach_model("theme_choices", m_theme_choices.get());
    attach_model("folder_style_choices", m_folder_style_choices.get());
    attach_model("star_field_rows", m_star_field_rows.get());
    attach_model("help_paragraphs", m_help_paragraphs.get());
}

} // namespace lib
