#include "lib/settings/settings_handlers.h"

#include "core/admin/password_rules.h"
#include "core/devices/scan.h"
#include "core/system/desktop_open.h"
#include "core/text/help_text.h"
#include "lib/main_window/main_window.h"
#include "lib/state/admin_gate.h"
#include "lib/state/settings_store.h"
#include "lib/window/qt_text.h"

#include <QUrl>

#include <algorithm>

namespace lib
{

namespace
{

constexpr const char* choice_reason = "Changing this choice needs an admin.";

/// A switch whose change waits for the admin; a refused change puts the window's switch back.
void on_protected_switch(MainWindow& window,
    const StateParts<SettingsParts>& parts,
    void (MainWindow::*install)(std::function<void(bool)>),
    void (MainWindow::*invoke)(bool),
    void (*apply)(MainWindow&, SettingsParts&, bool),
    bool WindowSettings::*field,
    void (MainWindow::*show)(bool))
{
    auto body = [invoke, apply, field, show](MainWindow& w, SettingsParts& a, bool on) {
        HeldAction held(w, [invoke, on](MainWindow& mw) {
            (mw.*invoke)(on);
        });
        if (!require_admin_then(a.admin, QString::fromUtf8(choice_reason), std::move(held))) {
            (w.*show)(a.settings.*field);
            return;
        }
        apply(w, a, on);
    };
    (window.*install)(bound_handler<bool>(window, parts, std::move(body)));
}

} // namespace

void set_probe(MainWindow& window, SettingsParts& parts, bool on)
{
    parts.settings.probe = on;
    save_current_settings(parts.start, parts.settings);
    window.set_probe(on);
    if (!on) {
        parts.devices.probe_answers.clear();
        parts.network.rebuild_entries();
    }
    parts.network.refresh_view(window);
    if (on)
        parts.network.start_scan(window);
}

void set_external_ip(MainWindow& window, SettingsParts& parts, bool on)
{
    parts.settings.external_ip = on;
    save_current_settings(parts.start, parts.settings);
    window.set_external_ip(on);
    if (!on)
        parts.checks.public_address.clear();
    parts.network.refresh_view(window);
    if (on)
        parts.network.start_scan(window);
}

void open_support_link(MainWindow& window, const StartFacts& start, const QString& link)
{
    const std::string text = to_std(link);
    if (std::find(support_links.begin(), support_links.end(), text) == support_links.end())
        return;
    if (!start.real_network) {
        window.set_notice_text(QStringLiteral("This would open ") + link);
        return;
    }
    if (core::open_in_browser(text)) {
        window.set_notice_text(QStringLiteral("Could not open it. The address is ") + to_qstring(support_web_address)
            + QStringLiteral(", or ") + to_qstring(support_mail_address) + QStringLiteral("."));
    }
}

void open_help_document(MainWindow& window, const QString& id)
{
    const std::optional<core::HelpDocument> document = core::help_document(to_std(id));
    if (!document)
        return;
    const core::HelpLayout layout = core::layout_help_text(document->entries);
    std::vector<HelpParagraphRow> rows;
    rows.reserve(layout.rows.size());
    for (const core::HelpRow& row : layout.rows)
        rows.push_back({to_qstring(row.text), static_cast<double>(row.top), static_cast<double>(row.height), row.kind});
    window.set_help_title(to_qstring(document->title));
    window.set_help_paragraphs(std::move(rows));
    window.set_help_text_height(layout.height);
    window.set_help_topic(to_qstring(document->id));
}

QString trace_service_name(const core::Endpoints& endpoints)
{
    return QUrl(to_qstring(endpoints.trace_base)).host();
}

void wire_settings_handlers(MainWindow& window, const StateParts<SettingsParts>& parts)
{
    using C = MainWindow;
    parts.run([&](const SettingsParts& p) {
        window.set_trace_service_name(trace_service_name(p.checks.endpoints));
    });
    on_protected_switch(window,
        parts,
        &C::on_probe_changed,
        &C::invoke_probe_changed,
        &set_probe,
        &WindowSettings::probe,
        &MainWindow::set_probe);
    on_protected_switch(window,
        parts,
        &C::on_external_ip_changed,
        &C::invoke_external_ip_changed,
        &set_external_ip,
        &WindowSettings::external_ip,
        &MainWindow::set_external_ip);
    window.on_support_link_opened(
        bound_handler<const QString&>(window, parts, [](MainWindow& w, SettingsParts& a, const QString& link) {
            open_support_link(w, a.start, link);
        }));
    window.on_help_document_opened(
        bound_handler<const QString&>(window, parts, [](MainWindow& w, SettingsParts&, auto& id) {
            open_help_document(w, id);
        }));
    window.on_password_hint([](const QString& password, int least) {
        const std::size_t minimum = least < 1 ? 0 : static_cast<std::size_t>(least);
        return to_qstring(core::password_strength_text(to_std(password), minimum));
    });
}

} // namespace lib
