#pragma once

#include "lib/rows/device_info.h"
#include "lib/rows/text_row.h"
#include "main_window_fixture.h"

#include <QString>

#include <string>
#include <vector>

namespace ui_test
{

/// Types ASCII text into the window's focused item, key by key.
inline void type_text(QQuickWindow* window, const QString& text)
{
    for (const QChar ch : text)
        QTest::keyClick(window, ch.toLatin1());
    QCoreApplication::processEvents();
}

/// A device row as the view builds it, with the fields the device dialogs read.
inline lib::DeviceInfo device_row(const char* name, const char* entry_kind = "device")
{
    lib::DeviceInfo row;
    row.shown_name = QString::fromUtf8(name);
    row.entry_kind = QString::fromLatin1(entry_kind);
    row.kind_id = QStringLiteral("device");
    row.kind_text = QStringLiteral("Other device");
    row.address_text = QStringLiteral("192.168.1.50");
    row.mac_text = QStringLiteral("02:00:00:00:00:50");
    row.maker_text = QStringLiteral("Unknown");
    row.is_online = true;
    return row;
}

/// The main window with device rows of the test's own and every device callback recorded as "name(args)".
class DeviceDialogTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        const auto record = [this](const char* name) {
            return [this, name](int device) {
                calls.push_back(std::string(name) + "(" + std::to_string(device) + ")");
            };
        };
        const auto record_text = [this](const char* name) {
            return [this, name](int device, const QString& text) {
                calls.push_back(std::string(name) + "(" + std::to_string(device) + "," + text.toStdString() + ")");
            };
        };
        window->on_device_trust_toggled(record("trust"));
        window->on_device_intruder_toggled(record("intruder"));
        window->on_device_connection_toggled(record("connection"));
        window->on_remove_device(record("remove"));
        window->on_device_page_opened(record("page"));
        window->on_device_picture_chosen(record_text("picture"));
        window->on_device_group_chosen(record_text("group"));
        window->on_device_renamed(record_text("rename"));
    }

    void show_rows(std::vector<lib::DeviceInfo> rows)
    {
        window->set_network_devices(std::move(rows));
        QCoreApplication::processEvents();
    }

    void show_group_names(const std::vector<const char*>& names)
    {
        std::vector<lib::TextRow> rows;
        for (const char* name : names)
            rows.push_back({QString::fromUtf8(name)});
        window->set_group_names(std::move(rows));
        QCoreApplication::processEvents();
    }

    [[nodiscard]] bool shown(const char* name) const
    {
        const QQuickItem* found = find_item(window->window()->contentItem(), QString::fromLatin1(name));
        return found && found->isVisible();
    }

    [[nodiscard]] bool enabled(const char* name) const
    {
        const QQuickItem* found = item(name);
        return found && found->isEnabled();
    }

    [[nodiscard]] qreal y_of(const char* name) const
    {
        const QQuickItem* found = item(name);
        return found ? found->y() : -1;
    }

    std::vector<std::string> calls;
};

} // namespace ui_test
