#include "lib/devices/device_dialog_texts.h"

#include <QStringList>

namespace lib
{

namespace
{

QString chosen_by(bool by_user)
{
    return by_user ? QStringLiteral(" (set by you)") : QStringLiteral(" (chosen by the program)");
}

} // namespace

QString device_details_text(const DeviceInfo& row)
{
    QStringList lines;
    if (!row.reported_name.isEmpty())
        lines << QStringLiteral("System name: ") + row.reported_name;
    if (!row.os_text.isEmpty())
        lines << QStringLiteral("Operating system: ") + row.os_text;
    lines << QStringLiteral("Address: ") + row.address_text;
    lines << QStringLiteral("Hardware address: ") + row.mac_text;
    lines << QStringLiteral("Maker: ") + row.maker_text;
    if (!row.web_address.isEmpty())
        lines << QStringLiteral("Web page: ") + row.web_address;
    if (!row.connection_text.isEmpty())
        lines << QStringLiteral("Connection: ") + row.connection_text;
    lines << QStringLiteral("Group: ") + (row.group_name.isEmpty() ? QStringLiteral("None") : row.group_name)
            + chosen_by(row.group_chosen);
    lines << QStringLiteral("Picture: ") + row.kind_text + chosen_by(row.icon_chosen);
    if (!row.history_text.isEmpty())
        lines << row.history_text;
    lines << QStringLiteral("Status: ") + (row.is_online ? QStringLiteral("Online") : QStringLiteral("Not responding"));
    const QString trust = row.is_intruder ? QStringLiteral("No. Watched as an intruder")
                                          : (row.is_trusted ? QStringLiteral("Yes") : QStringLiteral("Not yet"));
    lines << QStringLiteral("Trusted: ") + trust;
    if (row.is_computer || row.has_link)
        lines << QStringLiteral("Linked: ") + (row.has_link ? QStringLiteral("Yes") : QStringLiteral("No"));
    return lines.join(QLatin1Char('\n'));
}

QString picture_source_text(const DeviceInfo& row)
{
    return row.icon_chosen ? QStringLiteral("Right now: your choice.")
                           : QStringLiteral("Right now: chosen by the program from its name.");
}

QString group_source_text(const DeviceInfo& row)
{
    if (row.group_name.isEmpty())
        return QStringLiteral("Right now: no group.");
    return QStringLiteral("Right now: ") + row.group_name
        + (row.group_chosen ? QStringLiteral(" (your choice).") : QStringLiteral(" (chosen by the program)."));
}

bool is_fixed_entry(const DeviceInfo& row)
{
    return row.entry_kind == QLatin1String("internet") || row.entry_kind == QLatin1String("router")
        || row.entry_kind == QLatin1String("this-pc");
}

bool keeps_program_choices(const DeviceInfo& row)
{
    return row.entry_kind == QLatin1String("internet") || row.entry_kind == QLatin1String("router");
}

} // namespace lib
