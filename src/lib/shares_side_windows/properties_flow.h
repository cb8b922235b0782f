#pragma once

#include "core/sharing/item_sizes.h"
#include "core/sharing/other_computers/share_properties.h"
#include "core/sharing/share_records.h"
#include "core/system/job_control.h"

#include <QString>

#include <vector>

class QObject;

namespace lib
{

struct SharesCells;

/// The items a Properties window is for and the folder they are in.
struct PropertiesRequest {
    core::ShareLocation location;
    std::vector<core::SelectedItem> items;
    /// False for the sample network: nothing is looked up then.
    bool live = true;
};

/// "<name> Properties" for one item, "<count> items" for any other count. Pure.
[[nodiscard]] QString properties_heading(const std::vector<core::SelectedItem>& items);

/// The lines first shown: one item's facts, or for several their count, their kinds and a size still to come.
/// Blocking: one item of a live place is looked at, until the job of `control` is asked to stop.
[[nodiscard]] std::vector<core::PropertyRow> properties_rows(const PropertiesRequest& request,
    const core::JobControl& control);

/// Puts the items' total into a "Size" line that says "Working it out...", or "Could not be worked out"; false when
/// no line waited for it. Blocking, until the job of `control` is asked to stop.
bool work_out_properties_size(const PropertiesRequest& request,
    std::vector<core::PropertyRow>& rows,
    const core::JobControl& control);

/// Opens a new Properties window for the items with the looks of `looks_from` (a window root, when given), shows
/// "Looking it up..." and fills in the facts from a worker; the window is kept in `cells` for the rest of the run. A
/// window that cannot be made leaves nothing behind. UI thread.
void open_properties_window(SharesCells& cells, const QObject* looks_from, PropertiesRequest request);

} // namespace lib
