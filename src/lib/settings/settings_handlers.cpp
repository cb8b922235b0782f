#include "lib/settings/settings_handlers.h"

#include "core/admin/password_rules.h"
#include "core/devices/scan.h"
#include "core/system/desktop_open.h"
#include "core/text/help_text.h"
#include "lib/devices/scan_handlers.h"
#include "lib/looks/look_settings.h"
#include "lib/main_window/main_window.h"
#include "lib/state/admin_gate.h"
#include "lib/state/settings_store.h"
#include "lib/state/window_wiring.h"
#include "lib/view/network_refresh.h"
#include "lib/view/view_refresh.h"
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
    const std::shared_ptr<AppState>& app,
    void (MainWindow::*install)(std::function<void(bool)>),
    void (MainWindow::*invoke)(bool),
    void (*apply)(MainWindow&, AppState&, bool),
    bool WindowSettings::*field,
    void (MainWindow::*show)(bool))
{
    auto body = [invoke, apply, field, show](MainWindow& w, AppState& a, bool on) {
        HeldAction held(w, [invoke, on](MainWindow& mw) {
            (mw.*invoke)(on);
        });
        if (!require_admin_then(a.admin, QString::fromUtf8(choice_reason), std::move(held))) {
            (w.*show)(a.settings.*field);
            return;
        }
        apply(w, a, on);
    };
    (window.*install)(bound_handler<bool>(window, app, std::move(body)));
}

} // namespace

void set_probe(MainWindow& window, AppState& app, bool on)
{
    app.settings.probe = on;
    save_current_settings(app);
    window.set_probe(on);
    if (!on) {
        app.devices.probe_answers.clear();
        refresh_network_state(app);
    }
    refresh_network_view(window, app);
    if (on)
        start_scan(window, app);
}

void set_external_ip(MainWindow& window, AppState& app, bool on)
{
    app.settings.external_ip = on;
    save_current_settings(app);
    window.set_external_ip(on);
    if (!on)
        app.checks.public_address.clear();
    refresh_network_view(window, app);
    if (on)
        start_scan(window, app);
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

void wire_settings_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    using C = MainWindow;
    window.set_trace_service_name(trace_service_name(app->checks.endpoints));
    on_protected_switch(window,
        app,
        &C::on_probe_changed,
        &C::invoke_probe_changed,
        &set_probe,
        &WindowSettings::probe,
        &MainWindow::set_probe);
    on_protected_switch(window,
        app,
        &C::on_external_ip_changed,
        &C::invoke_external_ip_changed,
        &set_external_ip,
        &WindowSettings::external_ip,
        &MainWindow::set_external_ip);
    window.on_support_link_opened(
        bound_handler<const QString&>(window, app, [](MainWindow& w, AppState& a, const QString& link) {
            open_support_link(w, a.start, link);
        }));
    window.on_help_document_opened(bound_handler<const QString&>(window, app, [](MainWindow& w, AppState&, auto& id) {
        open_help_document(w, id);
    }));
    window.on_password_hint([](const QString& password, int least) {
        const std::size_t minimum = least < 1 ? 0 : static_cast<std::size_t>(least);
        return to_qstring(core::password_strength_text(to_std(password), minimum));
    });
}

} // namespace lib
