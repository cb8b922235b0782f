#include "lib/checks/check_panels.h"

#include "core/checks/lan_check.h"
#include "lib/checks/check_rows.h"
#include "lib/main_window/main_window.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace lib
{

namespace
{

template <class Row>
std::size_t not_fine(const std::vector<Row>& rows)
{
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const Row& row) {
        return !row.ok;
    }));
}

QString finish_line(std::size_t count, const QString& word)
{
    return QStringLiteral("Finished: %1 checks done, %2.").arg(count).arg(word);
}

QString port_text()
{
    return QString::number(core::link_port);
}

} // namespace

void show_check_completed(MainWindow& window)
{
    window.set_status_check_busy(false);
    window.set_status_check_text(QStringLiteral("✔ Completed"));
    QTimer::singleShot(check_completed_ms, Qt::PreciseTimer, &window, [target = QPointer<MainWindow>(&window)] {
        // A check started since then keeps its own line.
        if (target && !target->status_check_busy())
            target->set_status_check_text(QString());
    });
}

QString lan_check_finish_text(const std::vector<core::CheckRow>& rows)
{
    const std::size_t bad = not_fine(rows);
    QString word;
    if (bad == 0)
        word = QStringLiteral("everything looks fine");
    else if (bad == 1)
        word = QStringLiteral("1 needs your attention");
    else
        word = QStringLiteral("%1 need your attention").arg(bad);
    return finish_line(rows.size(), word);
}

QString wifi_defence_finish_text(const std::vector<core::ReviewItem>& rows)
{
    const std::size_t bad = not_fine(rows);
    QString word;
    if (bad == 0)
        word = QStringLiteral("nothing to fix");
    else if (bad == 1)
        word = QStringLiteral("1 to look at");
    else
        word = QStringLiteral("%1 to look at").arg(bad);
    return finish_line(rows.size(), word);
}

QString shown_tool_output(const QString& output)
{
    QString shown;
    shown.reserve(output.size() + output.size() / tool_output_line_limit);
    qsizetype line_length = 0;
    for (qsizetype i = 0; i < output.size(); ++i) {
        const QChar c = output.at(i);
        if (c == QLatin1Char('\n')) {
            line_length = 0;
        } else if (line_length >= tool_output_line_limit && !c.isLowSurrogate()) {
            shown += QLatin1Char('\n');
            line_length = 0;
        }
        shown += c;
        if (c != QLatin1Char('\n'))
            ++line_length;
    }
    return shown;
}

void finish_lan_check(MainWindow& window, const std::vector<core::CheckRow>& rows)
{
    window.set_lan_check_done_text(QString::fromStdString(core::lan_check_summary(rows)));
    std::vector<CheckResultRow> shown;
    shown.reserve(rows.size());
    for (const auto& row : rows)
        shown.push_back(check_result_row(row));
    window.set_lan_check_list(std::move(shown));
    window.set_lan_check_text(lan_check_finish_text(rows));
    window.set_lan_check_busy(false);
}

void finish_wifi_defence_check(MainWindow& window, const std::vector<core::ReviewItem>& rows)
{
    window.set_wifi_review_done_text(QString::fromStdString(core::issue_severity_word(rows)));
    std::vector<CheckResultRow> shown;
    shown.reserve(rows.size());
    for (const auto& row : rows)
        shown.push_back(check_result_row(row));
    window.set_wifi_review_list(std::move(shown));
    window.set_wifi_review_text(wifi_defence_finish_text(rows));
    window.set_wifi_review_busy(false);
}

void show_firewall_status(MainWindow& window, const std::optional<core::FirewallCheck>& result)
{
    QString status = QStringLiteral("Not checked yet.");
    QString short_text;
    QString alert;
    bool blocks = false;
    const auto state = result ? std::optional(result->state) : std::nullopt;
    const QString name = result ? QString::fromStdString(core::firewall_kind_name(result->kind)) : QString();
    if (state) {
        switch (*state) {
        case core::FirewallCheckState::Unknown:
            status = QStringLiteral("Your firewall (%1) could not be read, so it may be blocking port %2 and your "
                                    "other computers may not be able to reach this one.")
                         .arg(name, port_text());
            short_text =
                QStringLiteral("Your firewall (%1) could not be read and may stop your other computers from reaching "
                               "this one.")
                    .arg(name);
            blocks = true;
            alert = QStringLiteral("[Firewall] Your firewall (%1) could not be read and may be blocking port %2, so "
                                   "your other computers may not reach this one. Click to fix it in Settings.")
                        .arg(name, port_text());
            break;
        case core::FirewallCheckState::NotFound:
            status = QStringLiteral("No firewall that blocks other computers was found, so nothing needs opening. If "
                                    "you use a different firewall, open TCP port %1 for your home network yourself.")
                         .arg(port_text());
            break;
        case core::FirewallCheckState::Open:
            status = QStringLiteral("Port %1 is open for your home network (%2). Your other computers can reach this "
                                    "one.")
                         .arg(port_text(), name);
            short_text = QStringLiteral("Your firewall (%1) lets your other computers reach this one.").arg(name);
            break;
        case core::FirewallCheckState::Blocking:
            status = QStringLiteral("Your firewall (%1) is on and has no rule for port %2, so your other computers may "
                                    "not be able to reach this one.")
                         .arg(name, port_text());
            short_text =
                QStringLiteral("Your firewall (%1) may stop your other computers from reaching this one.").arg(name);
            blocks = true;
            alert = QStringLiteral("[Firewall] Your firewall (%1) is blocking port %2, so your other computers may "
                                   "not reach this one. Click to fix it in Settings.")
                        .arg(name, port_text());
            break;
        case core::FirewallCheckState::Off:
            status = QStringLiteral("Your firewall (%1) is installed but turned off, so nothing protects this "
                                    "computer. Turning it on also lets your home computers reach this one (port %2).")
                         .arg(name, port_text());
            short_text = QStringLiteral("Your firewall (%1) is turned off.").arg(name);
            alert = QStringLiteral("[Firewall] Your firewall (%1) is turned off, so this computer is not protected. "
                                   "Click to fix it in Settings.")
                        .arg(name);
            break;
        }
    }
    window.set_firewall_state_text(status);
    window.set_firewall_off(state == core::FirewallCheckState::Off);
    window.set_firewall_port_open(state == core::FirewallCheckState::Open);
    window.link_page_state().set_firewall_link_text(short_text);
    window.set_firewall_may_block(blocks);
    window.set_firewall_alert_text(alert);
}

void offer_link_port_prompt(MainWindow& window, FirewallState& shared)
{
    std::optional<core::FirewallKind> kind;
    {
        std::lock_guard guard(shared.lock);
        if (shared.record.answer || !shared.last_check || !core::firewall_state_may_block(shared.last_check->state))
            return;
        kind = shared.last_check->kind;
    }
    window.set_link_port_prompt_text(QString::fromStdString(core::firewall_kind_name(*kind)));
    window.set_link_port_prompt_open(true);
}

} // namespace lib
