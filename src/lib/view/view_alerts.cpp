#include "lib/view/view_alerts.h"

#include "core/text/time_words.h"
#include "lib/window/qt_text.h"

#include <deque>

namespace lib
{

namespace
{

constexpr std::uint64_t fresh_alert_secs = 300;

AlertRow alert(QString text, const char* kind, int row_index)
{
    return alert_row(std::move(text), QString::fromLatin1(kind), row_index);
}

bool is_firewall_alert(const std::string& text)
{
    return text.starts_with("[Firewall]");
}

} // namespace

AlertRow alert_row(QString text, QString alert_kind, int row_index)
{
    AlertRow row;
    row.level = text.startsWith(QLatin1String("[Intruder]")) ? QStringLiteral("bad") : QStringLiteral("warn");
    row.text = std::move(text);
    row.alert_kind = std::move(alert_kind);
    row.row_index = row_index;
    return row;
}

OwnAlerts own_alerts(const std::vector<DeviceInfo>& rows,
    std::size_t live_entry_count,
    bool network_connected,
    const std::string& internet_problem_text,
    const std::string& firewall_problem_text)
{
    OwnAlerts out;
    if (!network_connected) {
        out.rows.push_back(
            alert(QStringLiteral("[Network] This computer is not connected to a network."), "network", 0));
        out.report_notices.emplace_back("[Network] Not connected to a network.");
        return out;
    }
    std::deque<AlertRow> list;
    std::deque<QString> sounding;
    const std::size_t live = std::min(live_entry_count, rows.size());
    for (std::size_t p = 0; p < live; ++p) {
        const DeviceInfo& row = rows[p];
        const int position = static_cast<int>(p);
        if (row.is_intruder && row.is_online) {
            QString text = QStringLiteral("[Intruder] %1 (%2) is online. You are watching it as an intruder.")
                               .arg(row.shown_name, row.address_text);
            sounding.push_front(text);
            list.push_front(alert(std::move(text), "device", position));
            continue;
        }
        if (row.entry_kind == QLatin1String("router") || row.entry_kind == QLatin1String("this-pc")
            || row.entry_kind == QLatin1String("internet"))
            continue;
        if (!row.is_intruder && !row.is_trusted) {
            QString text =
                QStringLiteral("[New device] %1 (%2) is not marked as trusted").arg(row.shown_name, row.address_text);
            sounding.push_back(text);
            list.push_back(alert(std::move(text), "device", position));
        }
    }
    out.rows.assign(list.begin(), list.end());
    out.sounding.assign(sounding.begin(), sounding.end());
    if (!internet_problem_text.empty()) {
        out.rows.push_back(alert(to_qstring(internet_problem_text), "internet", 0));
        out.report_notices.push_back(internet_problem_text);
    }
    if (!firewall_problem_text.empty())
        out.report_notices.push_back(firewall_problem_text);
    return out;
}

std::vector<AlertRow> other_computer_alert_rows(const std::vector<core::OtherComputerAlert>& alerts, std::uint64_t now)
{
    std::vector<AlertRow> rows;
    rows.reserve(alerts.size());
    for (const auto& other : alerts) {
        const std::uint64_t age = other.time > now ? 0 : now - other.time;
        std::string text = "[" + other.computer_key + "] ";
        if (age <= fresh_alert_secs) {
            text += other.text;
        } else {
            std::string body = other.text;
            while (!body.empty() && body.back() == '.')
                body.pop_back();
            text += body + " (as of " + core::time_ago_text(age) + ")";
        }
        rows.push_back(alert(to_qstring(text), "computers", 0));
    }
    return rows;
}

std::set<std::string> firewall_problem_addresses(const std::string& firewall_problem_text,
    const std::string& this_computer_address,
    const std::vector<core::OtherComputerAlert>& alerts,
    const std::vector<core::Peer>& peers)
{
    std::set<std::string> addresses;
    if (!firewall_problem_text.empty())
        addresses.insert(this_computer_address);
    for (const auto& other : alerts) {
        if (!is_firewall_alert(other.text))
            continue;
        for (const auto& peer : peers) {
            if (peer.name != other.computer_key)
                continue;
            if (const auto colon = peer.address.find(':'); colon != std::string::npos)
                addresses.insert(peer.address.substr(0, colon));
            break;
        }
    }
    return addresses;
}

std::vector<FirewallNoteRow> firewall_note_rows(const core::NetworkConfig& config, const std::string& own_key)
{
    std::vector<FirewallNoteRow> notes;
    for (const auto& key : core::computers_newest_first(config)) {
        if (key == own_key)
            continue;
        FirewallNoteRow note;
        const auto report = config.reports.find(key);
        if (report == config.reports.end()) {
            note.text =
                to_qstring("The firewall on " + key + ": not known yet. Open the program on that computer once.");
            notes.push_back(std::move(note));
            continue;
        }
        bool turned_off = false;
        bool blocking = false;
        for (const auto& text : report->second.alerts) {
            if (!is_firewall_alert(text))
                continue;
            blocking = true;
            if (text.find("turned off") != std::string::npos)
                turned_off = true;
        }
        if (turned_off)
            note.text = to_qstring("The firewall on " + key
                + " is turned off, so that computer is not protected. Turn it on there (Settings).");
        else if (blocking)
            note.text = to_qstring(
                "The firewall on " + key + " is blocking this program, so it may not reach the other computers.");
        else
            note.text = to_qstring("The firewall on " + key + ": no problem reported.");
        note.is_problem = turned_off || blocking;
        notes.push_back(std::move(note));
    }
    return notes;
}

} // namespace lib
