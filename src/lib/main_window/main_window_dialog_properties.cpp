#include "lib/main_window/main_window_dialog_properties.h"

namespace lib
{

QString MainWindowDialogProperties::dialog_mode() const
{
    return read_text("dialog_mode");
}

void MainWindowDialogProperties::set_dialog_mode(const QString& value)
{
    write("dialog_mode", value);
}

QString MainWindowDialogProperties::dialog_title() const
{
    return read_text("dialog_title");
}

void MainWindowDialogProperties::set_dialog_title(const QString& value)
{
    write("dialog_title", value);
}

QString MainWindowDialogProperties::dialog_text() const
{
    return read_text("dialog_text");
}

void MainWindowDialogProperties::set_dialog_text(const QString& value)
{
    write("dialog_text", value);
}

int MainWindowDialogProperties::dialog_text_lines() const
{
    return read_int("dialog_text_lines");
}

void MainWindowDialogProperties::set_dialog_text_lines(int value)
{
    write("dialog_text_lines", value);
}

QString MainWindowDialogProperties::dialog_label1() const
{
    return read_text("dialog_label1");
}

void MainWindowDialogProperties::set_dialog_label1(const QString& value)
{
    write("dialog_label1", value);
}

QString MainWindowDialogProperties::dialog_label2() const
{
    return read_text("dialog_label2");
}

void MainWindowDialogProperties::set_dialog_label2(const QString& value)
{
    write("dialog_label2", value);
}

QString MainWindowDialogProperties::dialog_label3() const
{
    return read_text("dialog_label3");
}

void MainWindowDialogProperties::set_dialog_label3(const QString& value)
{
    write("dialog_label3", value);
}

QString MainWindowDialogProperties::dialog_entry1() const
{
    return read_text("dialog_entry1");
}

void MainWindowDialogProperties::set_dialog_entry1(const QString& value)
{
    write("dialog_entry1", value);
}

QString MainWindowDialogProperties::dialog_entry2() const
{
    return read_text("dialog_entry2");
}

void MainWindowDialogProperties::set_dialog_entry2(const QString& value)
{
    write("dialog_entry2", value);
}

QString MainWindowDialogProperties::dialog_entry3() const
{
    return read_text("dialog_entry3");
}

void MainWindowDialogProperties::set_dialog_entry3(const QString& value)
{
    write("dialog_entry3", value);
}

bool MainWindowDialogProperties::dialog_first_masked() const
{
    return read_bool("dialog_first_masked");
}

void MainWindowDialogProperties::set_dialog_first_masked(bool value)
{
    write("dialog_first_masked", value);
}

int MainWindowDialogProperties::dialog_extra_entries() const
{
    return read_int("dialog_extra_entries");
}

void MainWindowDialogProperties::set_dialog_extra_entries(int value)
{
    write("dialog_extra_entries", value);
}

int MainWindowDialogProperties::dialog_min_length() const
{
    return read_int("dialog_min_length");
}

void MainWindowDialogProperties::set_dialog_min_length(int value)
{
    write("dialog_min_length", value);
}

QString MainWindowDialogProperties::dialog_ok_text() const
{
    return read_text("dialog_ok_text");
}

void MainWindowDialogProperties::set_dialog_ok_text(const QString& value)
{
    write("dialog_ok_text", value);
}

QString MainWindowDialogProperties::dialog_extra_text() const
{
    return read_text("dialog_extra_text");
}

void MainWindowDialogProperties::set_dialog_extra_text(const QString& value)
{
    write("dialog_extra_text", value);
}

QString MainWindowDialogProperties::dialog_cancel_text() const
{
    return read_text("dialog_cancel_text");
}

void MainWindowDialogProperties::set_dialog_cancel_text(const QString& value)
{
    write("dialog_cancel_text", value);
}

QString MainWindowDialogProperties::dialog_shown_value() const
{
    return read_text("dialog_shown_value");
}

void MainWindowDialogProperties::set_dialog_shown_value(const QString& value)
{
    write("dialog_shown_value", value);
}

bool MainWindowDialogProperties::dialog_copied() const
{
    return read_bool("dialog_copied");
}

void MainWindowDialogProperties::set_dialog_copied(bool value)
{
    write("dialog_copied", value);
}

QString MainWindowDialogProperties::dialog_error_text() const
{
    return read_text("dialog_error_text");
}

void MainWindowDialogProperties::set_dialog_error_text(const QString& value)
{
    write("dialog_error_text", value);
}

bool MainWindowDialogProperties::dialog_busy() const
{
    return read_bool("dialog_busy");
}

void MainWindowDialogProperties::set_dialog_busy(bool value)
{
    write("dialog_busy", value);
}

bool MainWindowDialogProperties::signin_open() const
{
    return read_bool("signin_open");
}

void MainWindowDialogProperties::set_signin_open(bool value)
{
    write("signin_open", value);
}

QString MainWindowDialogProperties::signin_computer() const
{
    return read_text("signin_computer");
}

void MainWindowDialogProperties::set_signin_computer(const QString& value)
{
    write("signin_computer", value);
}

QString MainWindowDialogProperties::signin_share() const
{
    return read_text("signin_share");
}

void MainWindowDialogProperties::set_signin_share(const QString& value)
{
    write("signin_share", value);
}

QString MainWindowDialogProperties::signin_user() const
{
    return read_text("signin_user");
}

void MainWindowDialogProperties::set_signin_user(const QString& value)
{
    write("signin_user", value);
}

QString MainWindowDialogProperties::signin_password() const
{
    return read_text("signin_password");
}

void MainWindowDialogProperties::set_signin_password(const QString& value)
{
    write("signin_password", value);
}

bool MainWindowDialogProperties::signin_remember() const
{
    return read_bool("signin_remember");
}

void MainWindowDialogProperties::set_signin_remember(bool value)
{
    write("signin_remember", value);
}

QString MainWindowDialogProperties::signin_message() const
{
    return read_text("signin_message");
}

void MainWindowDialogProperties::set_signin_message(const QString& value)
{
    write("signin_message", value);
}

bool MainWindowDialogProperties::signin_busy() const
{
    return read_bool("signin_busy");
}

void MainWindowDialogProperties::set_signin_busy(bool value)
{
    write("signin_busy", value);
}

bool MainWindowDialogProperties::keyring_ready() const
{
    return read_bool("keyring_ready");
}

void MainWindowDialogProperties::set_keyring_ready(bool value)
{
    write("keyring_ready", value);
}

bool MainWindowDialogProperties::stop_share_open() const
{
    return read_bool("stop_share_open");
}

void MainWindowDialogProperties::set_stop_share_open(bool value)
{
    write("stop_share_open", value);
}

QString MainWindowDialogProperties::stop_share_name() const
{
    return read_text("stop_share_name");
}

void MainWindowDialogProperties::set_stop_share_name(const QString& value)
{
    write("stop_share_name", value);
}

bool MainWindowDialogProperties::link_port_prompt_open() const
{
    return read_bool("link_port_prompt_open");
}

void MainWindowDialogProperties::set_link_port_prompt_open(bool value)
{
    write("link_port_prompt_open", value);
}

QString MainWindowDialogProperties::link_port_prompt_text() const
{
    return read_text("link_port_prompt_text");
}

void MainWindowDialogProperties::set_link_port_prompt_text(const QString& value)
{
    write("link_port_prompt_text", value);
}

} // namespace lib
