#pragma once

#include "core/looks/themed_colour.h"
#include "main_window_fixture.h"

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui_test
{

/// A themed colour as the window shows it, for comparing with `hex`.
inline QString hex_of(core::Rgba c)
{
    return hex(QColor(c.r, c.g, c.b, c.a));
}

/// What an opener writes into the window for one prompt.
struct Prompt {
    QString kind = QStringLiteral("login");
    QString title;
    QStringList message;
    QString label1, label2, label3;
    bool first_masked = true;
    int new_password_entry = 0;
    int min_length = 6;
    QString confirm = QStringLiteral("OK");
    QString alternate;
    QString cancel = QStringLiteral("Cancel");
    QString code;
};

/// The prompt of one kind as the admin code opens it, with an optional first line and code.
inline Prompt prompt_of_kind(const QString& kind, const QString& reason = {}, const QString& code = {})
{
    const QStringList setup_text = {QStringLiteral("With an admin password, anyone can still look around and run the"),
        QStringLiteral("checks, but only an admin can change things. You will be"),
        QStringLiteral("shown a recovery code in case you forget it.")};
    Prompt p;
    p.kind = kind;
    if (kind == u"login") {
        p.title = QStringLiteral("Admin sign-in");
        p.message = {QStringLiteral("Sign in and it carries on.")};
        p.label1 = QStringLiteral("Admin password");
        p.confirm = QStringLiteral("Sign in");
        p.alternate = QStringLiteral("Forgot it?");
    } else if (kind == u"setup" || kind == u"setup-first") {
        p.title = kind == u"setup" ? QStringLiteral("Set an admin password") : QStringLiteral("Set an admin password?");
        p.message = setup_text;
        p.label1 = QStringLiteral("New admin password");
        p.label2 = QStringLiteral("Type it again");
        p.new_password_entry = 1;
        p.confirm = QStringLiteral("Set password");
        if (kind == u"setup-first") {
            p.alternate = QStringLiteral("Skip for now");
            p.cancel.clear();
        }
    } else if (kind == u"change") {
        p.title = QStringLiteral("Change the admin password");
        p.message = {QStringLiteral("Choose a new one. Your recovery code keeps working.")};
        p.label1 = QStringLiteral("Current password");
        p.label2 = QStringLiteral("New password");
        p.label3 = QStringLiteral("Type the new one again");
        p.new_password_entry = 2;
        p.confirm = QStringLiteral("Change");
    } else if (kind == u"forgot") {
        p.title = QStringLiteral("Forgot the admin password?");
        p.message = {QStringLiteral("Type the recovery code you were shown when you set it, and"),
            QStringLiteral("choose a new password. Or sign in as this computer's own"),
            QStringLiteral("administrator instead.")};
        p.label1 = QStringLiteral("Recovery code");
        p.label2 = QStringLiteral("New admin password");
        p.label3 = QStringLiteral("Type it again");
        p.first_masked = false;
        p.new_password_entry = 2;
        p.confirm = QStringLiteral("Reset password");
        p.alternate = QStringLiteral("Use computer administrator");
    } else if (kind == u"remove" || kind == u"link-remove") {
        p.title = kind == u"remove" ? QStringLiteral("Remove the admin password?")
                                    : QStringLiteral("Remove the link password?");
        if (kind == u"remove")
            p.message = {QStringLiteral("Anyone using this program will be able to change things"),
                QStringLiteral("again. You can set a new password at any time.")};
        else
            p.message = {QStringLiteral("No new computer will be able to join until you set a new one."),
                QStringLiteral("Computers that already joined stay linked.")};
        p.min_length = kind == u"remove" ? 6 : 8;
        p.confirm = QStringLiteral("Remove it");
    } else if (kind == u"recovery-show") {
        p.title = QStringLiteral("Your recovery code");
        p.message = {QStringLiteral("If you ever forget the admin password, this code lets you choose"),
            QStringLiteral("a new one. It is shown only once: write it down and keep it"),
            QStringLiteral("safe. Anyone who has it can reset the password.")};
        p.confirm = QStringLiteral("I have saved it");
        p.cancel.clear();
    } else if (kind == u"link-set" || kind == u"share-pass") {
        p.title = kind == u"link-set" ? QStringLiteral("Link password") : QStringLiteral("Sharing account");
        if (kind == u"link-set")
            p.message = {QStringLiteral("A computer joins your link by typing this password. It is never"),
                QStringLiteral("sent over the network. Choose something at least 8 characters"),
                QStringLiteral("long that your household can remember. Computers that have"),
                QStringLiteral("already joined stay linked when you change it.")};
        else
            // The Linux words: the account is Samba's, and pkexec asks for the administrator's password.
            p.message = {QStringLiteral("Other computers sign in to your shared folders as this small"),
                QStringLiteral("account, with the password you choose here. It is only for"),
                QStringLiteral("sharing and cannot be used at this computer's sign-in screen."),
                QStringLiteral("The system will ask for the administrator's password once.")};
        p.label1 =
            kind == u"link-set" ? QStringLiteral("Link password") : QStringLiteral("Password for the sharing account");
        p.label2 = QStringLiteral("Type it again");
        p.new_password_entry = 1;
        p.min_length = kind == u"link-set" ? 8 : 6;
        p.confirm = kind == u"link-set" ? QStringLiteral("Save") : QStringLiteral("Make account");
    } else if (kind == u"link-show") {
        p.title = QStringLiteral("Link password");
        p.message = {QStringLiteral("Give this to the person joining a computer:")};
        p.min_length = 8;
        p.confirm = QStringLiteral("Close");
        p.cancel.clear();
    }
    if (!reason.isEmpty())
        p.message.prepend(reason);
    p.code = code;
    return p;
}

/// The main window with a prompt opened the way the admin code opens one: every property first, the kind last.
class PromptTest : public MainWindowTest
{
protected:
    void open(const Prompt& p)
    {
        window->set_dialog_title(p.title);
        window->set_dialog_text_lines(static_cast<int>(p.message.size()));
        window->set_dialog_text(p.message.join(QLatin1Char('\n')));
        window->set_dialog_label1(p.label1);
        window->set_dialog_label2(p.label2);
        window->set_dialog_label3(p.label3);
        window->set_dialog_first_masked(p.first_masked);
        window->set_dialog_extra_entries(p.new_password_entry);
        window->set_dialog_min_length(p.min_length);
        window->set_dialog_ok_text(p.confirm);
        window->set_dialog_extra_text(p.alternate);
        window->set_dialog_cancel_text(p.cancel);
        window->set_dialog_shown_value(p.code);
        window->set_dialog_error_text(QString());
        window->set_dialog_busy(false);
        window->set_dialog_copied(false);
        window->set_dialog_entry1(QString());
        window->set_dialog_entry2(QString());
        window->set_dialog_entry3(QString());
        window->set_dialog_mode(p.kind);
        QCoreApplication::processEvents();
    }

    void open_kind(const char* kind, const QString& reason = {}, const QString& code = {})
    {
        open(prompt_of_kind(QString::fromLatin1(kind), reason, code));
    }

    /// An item of the window that may be absent; no failure when it is.
    [[nodiscard]] QQuickItem* maybe_item(const char* name) const
    {
        return find_item(window->window()->contentItem(), QString::fromLatin1(name));
    }

    /// An item inside another one (for the parts that each entry row or feedback line repeats).
    [[nodiscard]] static QQuickItem* inside(QQuickItem* from, const char* name)
    {
        return from ? find_item(from, QString::fromLatin1(name)) : nullptr;
    }

    /// A cell's rectangle relative to the panel.
    [[nodiscard]] QRectF in_panel(const char* name) const
    {
        const QQuickItem* cell = item(name);
        if (!cell)
            return {};
        return scene_rect(cell).translated(-scene_rect(item("prompt_panel")).topLeft());
    }
};

} // namespace ui_test
