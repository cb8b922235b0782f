#include "lib/devices/add_device_handlers.h"

#include "core/devices/add_device.h"
#include "core/devices/device_texts.h"
#include "lib/main_window/main_window.h"
#include "lib/window/qt_text.h"

#include <set>
#include <string>
#include <vector>

namespace lib
{

namespace
{

std::vector<TextRow> text_rows(const std::vector<std::string>& lines)
{
    std::vector<TextRow> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines)
        rows.push_back(TextRow{to_qstring(line)});
    return rows;
}

} // namespace

void choose_add_device_kind(MainWindow& window, AddDeviceParts& parts, const QString& kind, bool by_cable)
{
    const std::string id = to_std(kind);
    const core::AddDeviceSteps guide = core::add_device_steps(id, by_cable);
    window.set_add_title_text(to_qstring(guide.title));
    window.set_add_steps(text_rows(guide.steps));
    window.set_add_tips(text_rows(guide.tips));
    window.set_add_kind_cable_ok(core::add_device_kinds(id).cable_ok);
    // Only the first choice remembers: going back and choosing again must still list what appeared since then.
    if (!parts.devices.add_device_baseline) {
        std::set<std::string> keys;
        for (const auto& entry : parts.devices.entries)
            keys.insert(core::device_key(entry));
        parts.devices.add_device_baseline = std::move(keys);
    }
    parts.network.refresh_view(window);
}

void reset_add_device(MainWindow& window, AddDeviceParts& parts)
{
    parts.devices.add_device_baseline.reset();
    window.clear_shown_wifi_password();
    parts.network.refresh_view(window);
}

void wire_add_device_handlers(MainWindow& window, const StateParts<AddDeviceParts>& parts)
{
    window.on_add_kind_chosen(bound_handler<const QString&, bool>(window, parts, choose_add_device_kind));
    window.on_add_device_reset(bound_handler<>(window, parts, reset_add_device));
}

} // namespace lib
