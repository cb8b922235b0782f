#include "lib/shares_side_windows/properties_flow.h"

#include "lib/shares_side_windows/properties_window.h"
#include "lib/state/shares_cells.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"
#include "lib/window/window_log.h"
#include "lib/window/window_looks.h"

#include <QPointer>
#include <QQuickWindow>

#include <algorithm>
#include <string>

namespace lib
{

namespace
{

const std::string working_it_out = "Working it out...";

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::vector<TextPairRow> shown_rows(const std::vector<core::PropertyRow>& rows)
{
    std::vector<TextPairRow> shown;
    shown.reserve(rows.size());
    for (const core::PropertyRow& row : rows)
        shown.push_back({to_qstring(row.label), to_qstring(row.value)});
    return shown;
}

} // namespace

QString properties_heading(const std::vector<core::SelectedItem>& items)
{
    if (items.size() == 1)
        return to_qstring(items.front().name) + QStringLiteral(" Properties");
    return QString::number(items.size()) + QStringLiteral(" items");
}

std::vector<core::PropertyRow> properties_rows(const PropertiesRequest& request, const core::JobControl& control)
{
    if (request.items.size() == 1) {
        const core::SelectedItem& item = request.items.front();
        if (!request.live)
            return {{"Name", item.name}, {"Type", core::item_type_text(item.name, item.is_folder)}};
        return core::item_properties(request.location, item, control);
    }
    const auto folders = static_cast<std::size_t>(
        std::count_if(request.items.begin(), request.items.end(), [](const core::SelectedItem& item) {
            return item.is_folder;
        }));
    std::vector<core::PropertyRow> rows{{"Name", std::to_string(request.items.size()) + " items"},
        {"Type",
            counted(folders, "folder", "folders") + ", " + counted(request.items.size() - folders, "file", "files")}};
    if (request.live)
        rows.push_back({"Size", working_it_out});
    return rows;
}

bool work_out_properties_size(const PropertiesRequest& request,
    std::vector<core::PropertyRow>& rows,
    const core::JobControl& control)
{
    const auto size_row = std::find_if(rows.begin(), rows.end(), [](const core::PropertyRow& row) {
        return row.label == "Size" && row.value == working_it_out;
    });
    if (size_row == rows.end())
        return false;
    const core::SizeTotal total = core::size_of_items(request.location, request.items, control);
    size_row->value = total.known ? core::byte_count_text(total.total) : "Could not be worked out";
    return true;
}

void open_properties_window(SharesCells& cells, const QObject* looks_from, PropertiesRequest request)
{
    QString error;
    std::shared_ptr<PropertiesWindow> window = PropertiesWindow::create(&error);
    if (!window) {
        qCWarning(window_log) << "A Properties window could not be made:" << error;
        return;
    }
    if (looks_from)
        copy_window_looks(looks_from, window->window());
    window->set_heading(properties_heading(request.items));
    window->set_detail_rows({{QStringLiteral("Details"), QStringLiteral("Looking it up...")}});
    const QPointer<PropertiesWindow> handle(window.get());
    window->on_close_clicked([handle] {
        if (handle)
            handle->hide();
    });
    window->show();
    start_job([handle, request = std::move(request)](const core::JobControl& control) {
        std::vector<core::PropertyRow> rows = properties_rows(request, control);
        const auto post_rows = [&handle](const std::vector<core::PropertyRow>& posted) {
            post_to_ui_thread(handle, [shown = shown_rows(posted)](PropertiesWindow& target) mutable {
                target.set_detail_rows(std::move(shown));
            });
        };
        post_rows(rows);
        if (work_out_properties_size(request, rows, control))
            post_rows(rows);
    });
    cells.open_properties_windows.push_back(std::move(window));
}

} // namespace lib
