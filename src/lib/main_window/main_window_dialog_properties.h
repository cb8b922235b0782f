#pragma once

#include "lib/window/row_model.h"
#include "lib/window/window_root_access.h"

#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// The confirmation and password dialog, the share sign-in dialog, the stop-sharing question and the Link port
/// question.
class MainWindowDialogProperties : public virtual WindowRootAccess
{
public:
    // mode of the confirmation and password dialog; empty = closed
    [[nodiscard]] QString dialog_mode() const;
    void set_dialog_mode(const QString& value);
    // dialog title line
    [[nodiscard]] QString dialog_title() const;
    void set_dialog_title(const QString& value);
    // dialog body text; may hold line breaks
    [[nodiscard]] QString dialog_text() const;
    void set_dialog_text(const QString& value);
    // number of lines of dialog_text
    [[nodiscard]] int dialog_text_lines() const;
    void set_dialog_text_lines(int value);
    // caption of entry 1; the entry shows only while it is not empty
    [[nodiscard]] QString dialog_label1() const;
    void set_dialog_label1(const QString& value);
    // caption of entry 2; the entry shows only while it is not empty
    [[nodiscard]] QString dialog_label2() const;
    void set_dialog_label2(const QString& value);
    // caption of entry 3; the entry shows only while it is not empty
    [[nodiscard]] QString dialog_label3() const;
    void set_dialog_label3(const QString& value);
    // what the user typed into entry 1
    [[nodiscard]] QString dialog_entry1() const;
    void set_dialog_entry1(const QString& value);
    // what the user typed into entry 2
    [[nodiscard]] QString dialog_entry2() const;
    void set_dialog_entry2(const QString& value);
    // what the user typed into entry 3
    [[nodiscard]] QString dialog_entry3() const;
    void set_dialog_entry3(const QString& value);
    // the first entry hides what is typed
    [[nodiscard]] bool dialog_first_masked() const;
    void set_dialog_first_masked(bool value);
    // entries after the first: 0, 1 or 2
    [[nodiscard]] int dialog_extra_entries() const;
    void set_dialog_extra_entries(int value);
    // minimum password length passed to password_hint
    [[nodiscard]] int dialog_min_length() const;
    void set_dialog_min_length(int value);
    // caption of the first button
    [[nodiscard]] QString dialog_ok_text() const;
    void set_dialog_ok_text(const QString& value);
    // caption of the second action; empty hides it
    [[nodiscard]] QString dialog_extra_text() const;
    void set_dialog_extra_text(const QString& value);
    // caption of the cancel button; empty hides it
    [[nodiscard]] QString dialog_cancel_text() const;
    void set_dialog_cancel_text(const QString& value);
    // value shown read-only beside a Copy button; empty hides it
    [[nodiscard]] QString dialog_shown_value() const;
    void set_dialog_shown_value(const QString& value);
    // the Copy button was pressed
    [[nodiscard]] bool dialog_copied() const;
    void set_dialog_copied(bool value);
    // feedback line under the entries
    [[nodiscard]] QString dialog_error_text() const;
    void set_dialog_error_text(const QString& value);
    // a submitted request runs; the first button reads "Please wait..."
    [[nodiscard]] bool dialog_busy() const;
    void set_dialog_busy(bool value);
    // the share sign-in dialog is shown
    [[nodiscard]] bool signin_open() const;
    void set_signin_open(bool value);
    // computer to sign in to
    [[nodiscard]] QString signin_computer() const;
    void set_signin_computer(const QString& value);
    // shared folder through which the sign-in is tried
    [[nodiscard]] QString signin_share() const;
    void set_signin_share(const QString& value);
    // user name typed
    [[nodiscard]] QString signin_user() const;
    void set_signin_user(const QString& value);
    // password typed
    [[nodiscard]] QString signin_password() const;
    void set_signin_password(const QString& value);
    // "Remember this sign-in on this computer" is ticked
    [[nodiscard]] bool signin_remember() const;
    void set_signin_remember(bool value);
    // the sign-in dialog's message line
    [[nodiscard]] QString signin_message() const;
    void set_signin_message(const QString& value);
    // a sign-in or the helper installation runs
    [[nodiscard]] bool signin_busy() const;
    void set_signin_busy(bool value);
    // sign-ins can be remembered on this computer
    [[nodiscard]] bool keyring_ready() const;
    void set_keyring_ready(bool value);
    // the stop-sharing question is shown
    [[nodiscard]] bool stop_share_open() const;
    void set_stop_share_open(bool value);
    // share name the stop-sharing question is about
    [[nodiscard]] QString stop_share_name() const;
    void set_stop_share_name(const QString& value);
    // the question whether to open the Link port is shown
    [[nodiscard]] bool link_port_prompt_open() const;
    void set_link_port_prompt_open(bool value);
    // name of the firewall that blocks the Link port
    [[nodiscard]] QString link_port_prompt_text() const;
    void set_link_port_prompt_text(const QString& value);
};

} // namespace lib
