#include "lib/link/link_handlers.h"

#include "core/link/link_address.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_state.h"
#include "lib/admin/admin_dialog.h"
#include "lib/admin/admin_password_submit.h"
#include "lib/link/link_jobs.h"
#include "lib/link/link_start.h"
#include "lib/main_window/main_window.h"
#include "lib/state/admin_gate.h"

#include <optional>
#include <string>
#include <utility>

namespace lib
{

namespace
{

using StateHandle = StateParts<LinkParts>;

const QString making_reason = QStringLiteral("Making a Link needs an admin.");
const QString joining_reason = QStringLiteral("Joining a Link needs an admin.");
const QString leaving_reason = QStringLiteral("Leaving a Link needs an admin.");
const QString approving_reason = QStringLiteral("Approving a computer needs an admin.");
const QString denying_reason = QStringLiteral("Denying a computer needs an admin.");
const QString removing_reason = QStringLiteral("Removing a linked computer needs an admin.");

/// Runs `body(window, parts)` again after a sign-in, while the window and the state still exist.
template <class Body>
HeldAction held_call(MainWindow& window, const StateHandle& state, Body body)
{
    return HeldAction(window, [state, body = std::move(body)](MainWindow& again) {
        state.run([&](LinkParts& later) {
            body(again, later);
        });
    });
}

void make_link_now(MainWindow& w, LinkParts& a, const QString& name)
{
    if (const auto failure = start_link_listening(a.start, a.link)) {
        w.link_page_state().set_link_message(*failure);
        return;
    }
    const auto failure = core::create_group(*a.link.link_state, name.toStdString());
    const bool has_password = core::get_link_password(*a.link.link_state).has_value();
    if (failure) {
        w.link_page_state().set_link_message(QString::fromStdString(*failure));
    } else {
        w.link_page_state().set_link_message(link_made_message(name.trimmed(), has_password));
    }
    a.network.refresh_view(w);
    if (!failure && !has_password)
        confirm_dialog(w,
            a.admin,
            QStringLiteral("link-set"),
            QStringLiteral("Set a link password now. People type it to ask to join this Link."),
            QString());
}

void leave_link_now(MainWindow& w, LinkParts& a)
{
    core::leave_link(*a.link.link_state);
    w.link_page_state().set_link_message(QStringLiteral(
        "This computer left the Link. To join it again, an admin on one of its computers must first remove "
        "this computer there; the Link then shows under Links you can join."));
    a.network.refresh_view(w);
}

/// The public key of the pending request at `index` of the stored list, the list the page's rows came from.
std::optional<std::string> request_key_at(core::LinkState& link, int index)
{
    const auto pending = core::group_snapshot(link).pending;
    if (index < 0 || static_cast<std::size_t>(index) >= pending.size())
        return std::nullopt;
    return pending[static_cast<std::size_t>(index)].public_key;
}

std::optional<std::string> peer_key_at(core::LinkState& link, int index)
{
    const auto peers = core::list_peers(link);
    if (index < 0 || static_cast<std::size_t>(index) >= peers.size())
        return std::nullopt;
    return peers[static_cast<std::size_t>(index)].public_key;
}

void approve_now(MainWindow& w, LinkParts& a, const std::optional<std::string>& key)
{
    if (key) {
        const auto approval = core::take_join_request(*a.link.link_state, *key);
        if (const auto message = approval_message(*a.link.link_state, *key, approval)) {
            w.link_page_state().set_link_message(*message);
            // The page's status box stands below every linked computer, and a request this computer cannot take in
            // stays where it was, so the page looks as before: the sentence goes where the user is looking too. Every
            // approval's sentence goes there, so the next approval's replaces the one before.
            w.set_notice_text(*message);
        }
    }
    a.network.refresh_view(w);
}

void deny_now(MainWindow& w, LinkParts& a, const std::optional<std::string>& key)
{
    if (key) {
        std::optional<std::string> name;
        for (const auto& request : core::group_snapshot(*a.link.link_state).pending)
            if (request.public_key == *key)
                name = request.name;
        if (name && core::group_edit_with_time(*a.link.link_state, *key))
            w.link_page_state().set_link_message(QStringLiteral("%1 was told no.").arg(QString::fromStdString(*name)));
    }
    a.network.refresh_view(w);
}

void remove_now(MainWindow& w, LinkParts& a, const std::optional<std::string>& key)
{
    if (key)
        if (const auto peer = core::find_peer(*a.link.link_state, *key)) {
            const QString name = QString::fromStdString(peer->name);
            const auto group = core::group_snapshot(*a.link.link_state);
            if (group.group && core::is_group_member(group, *key)) {
                (void)core::remove_member(*a.link.link_state, *key);
                w.link_page_state().set_link_message(
                    QStringLiteral("%1 was removed from the Link. The other computers drop it the next "
                                   "time they update. It has to ask to join again.")
                        .arg(name));
            } else {
                core::remove_peer(*a.link.link_state, *key);
                w.link_page_state().set_link_message(
                    QStringLiteral("%1 was removed. It will have to be approved again to link.").arg(name));
            }
        }
    a.network.refresh_view(w);
    w.invoke_joinable_links_requested();
}

void join_now(MainWindow& w, LinkParts& a, const core::LinkAddress& address, const QString& host_name)
{
    // Read again here: after a sign-in the box holds what is typed now.
    const QString password = w.link_page_state().link_join_password();
    if (password.isEmpty())
        return;
    (void)start_link_listening(a.start, a.link);
    w.link_page_state().set_link_busy(true);
    w.link_page_state().set_link_message(QStringLiteral("Asking %1 to let this computer in...").arg(host_name));
    const QPointer<MainWindow> target(&w);
    start_join_job(a.jobs,
        LinkJobContext{a.link.link_state, a.link.link_notifier, running_link_port(a.link)},
        address,
        password.toStdString(),
        QPointer<QObject>(target.data()),
        [target, changed = a.link.config_changed](const core::LinkResult<core::JoinAnswer>& result) {
            if (!target)
                return;
            target->link_page_state().set_link_busy(false);
            target->link_page_state().set_link_message(join_message(result));
            if (!result.ok())
                return;
            target->link_page_state().set_link_join_password(QString());
            if (changed)
                changed();
            target->invoke_joinable_links_requested();
        });
}

void request_join(MainWindow& w, LinkParts& a, const StateHandle& state, const QString& address, const QString& host)
{
    const auto parsed = core::parse_link_address(address.toStdString());
    if (!parsed)
        return;
    if (w.link_page_state().link_join_password().isEmpty()) {
        w.link_page_state().set_link_message(
            QStringLiteral("Type the link password for %1's Link in the box above the list, then press Join Link.")
                .arg(host));
        return;
    }
    // The sample network's computers are pictures: nothing may be sent to their made-up addresses.
    if (!a.start.real_network) {
        w.link_page_state().set_link_message(
            QStringLiteral("The sample network is for looking only: no Link is joined from it."));
        return;
    }
    if (!a.start.link_enabled || !a.link.link_state) {
        w.link_page_state().set_link_message(QStringLiteral("Link is switched off in this mode."));
        return;
    }
    const core::LinkAddress target = *parsed;
    HeldAction held = held_call(w, state, [target, host](MainWindow& again, LinkParts& later) {
        if (later.link.link_state)
            join_now(again, later, target, host);
    });
    if (!require_admin_then(a.admin, joining_reason, std::move(held)))
        return;
    join_now(w, a, target, host);
}

/// Resolves a row to its key now, so that a held action acts on that computer even after a rebuild.
template <class Resolve, class Act>
void keyed_action(MainWindow& w,
    LinkParts& a,
    const StateHandle& state,
    const QString& reason,
    int index,
    Resolve resolve,
    Act act)
{
    if (!a.link.link_state)
        return;
    const std::optional<std::string> key = resolve(*a.link.link_state, index);
    HeldAction held = held_call(w, state, [key, act](MainWindow& again, LinkParts& later) {
        if (later.link.link_state)
            act(again, later, key);
    });
    if (!require_admin_then(a.admin, reason, std::move(held)))
        return;
    act(w, a, key);
}

} // namespace

void show_sample_joinable_links(MainWindow& window)
{
    JoinableLinkRow office;
    office.address_text = QStringLiteral("192.168.1.31");
    office.computer_name = QStringLiteral("Office-PC");
    office.hint_text = QStringLiteral("Ready. Joining is open.");
    office.can_join = true;
    JoinableLinkRow server;
    server.link_name = QStringLiteral("Acme Pty");
    server.address_text = QStringLiteral("192.168.1.40");
    server.computer_name = QStringLiteral("Server-Room");
    server.hint_text = QStringLiteral("Has a Link. Type the link password and press Join Link.");
    server.can_join = true;
    server.has_link = true;
    window.link_page_state().set_joinable_links({office, server});
}

void wire_link_handlers(MainWindow& window, const StateParts<LinkParts>& parts)
{
    const StateHandle& state = parts;
    window.on_make_link(
        bound_handler<const QString&>(window, parts, [state](MainWindow& w, LinkParts& a, const QString& name) {
            HeldAction held = held_call(w, state, [name](MainWindow& again, LinkParts& later) {
                make_link_now(again, later, name);
            });
            if (!require_admin_then(a.admin, making_reason, std::move(held)))
                return;
            make_link_now(w, a, name);
        }));
    window.on_leave_link(bound_handler<>(window, parts, [state](MainWindow& w, LinkParts& a) {
        if (!a.link.link_state)
            return;
        HeldAction held = held_call(w, state, [](MainWindow& again, LinkParts& later) {
            if (later.link.link_state)
                leave_link_now(again, later);
        });
        if (!require_admin_then(a.admin, leaving_reason, std::move(held)))
            return;
        leave_link_now(w, a);
    }));
    window.on_join_request_approved(bound_handler<int>(window, parts, [state](MainWindow& w, LinkParts& a, int index) {
        keyed_action(w, a, state, approving_reason, index, request_key_at, approve_now);
    }));
    window.on_join_request_denied(bound_handler<int>(window, parts, [state](MainWindow& w, LinkParts& a, int index) {
        keyed_action(w, a, state, denying_reason, index, request_key_at, deny_now);
    }));
    window.on_remove_linked_computer(bound_handler<int>(window, parts, [state](MainWindow& w, LinkParts& a, int index) {
        keyed_action(w, a, state, removing_reason, index, peer_key_at, remove_now);
    }));
    window.on_join_link_requested(bound_handler<const QString&, const QString&>(window,
        parts,
        [state](MainWindow& w, LinkParts& a, const QString& address, const QString& host) {
            request_join(w, a, state, address, host);
        }));
}

} // namespace lib
