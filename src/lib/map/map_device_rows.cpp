#include "lib/map/map_device_rows.h"

#include "lib/window/row_model.h"
#include "lib/window/window_log.h"

#include <QAbstractItemModel>

namespace lib
{

const std::vector<DeviceInfo>& map_device_rows(const QAbstractItemModel* devices)
{
    static const std::vector<DeviceInfo> none;
    if (!devices)
        return none;
    if (const auto* own = dynamic_cast<const RowModel<DeviceInfo>*>(devices))
        return own->rows();
    static bool reported = false;
    if (!reported) {
        reported = true;
        qCWarning(window_log) << "a Map layer draws the window's device rows and was given another model:"
                              << devices->metaObject()->className();
    }
    return none;
}

} // namespace lib
