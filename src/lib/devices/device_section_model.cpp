#include "lib/devices/device_section_model.h"

#include "lib/window/row_model.h"

#include <algorithm>
#include <cmath>

namespace lib
{
namespace
{

// Lines this far beyond either edge of the viewport are made ahead, so a short scroll shows no empty band.
constexpr double lead_distance = 300;
constexpr int device_index_role = Qt::UserRole + 100;
constexpr int list_index_role = Qt::UserRole + 101;

template <class Row>
const std::vector<Row>* rows_of(const RowListModel* model)
{
    const auto* typed = dynamic_cast<const RowModel<Row>*>(model);
    return typed ? &typed->rows() : nullptr;
}

} // namespace

std::vector<int> listed_device_positions(const std::vector<DeviceInfo>& rows,
    const std::vector<PositionRow>& order,
    int group,
    bool show_offline)
{
    std::vector<int> listed;
    if (group < 0)
        return listed;
    for (const PositionRow& entry : order) {
        if (entry.position < 0 || static_cast<std::size_t>(entry.position) >= rows.size())
            continue;
        const DeviceInfo& row = rows[static_cast<std::size_t>(entry.position)];
        if (row.group_index != group || row.entry_kind == QLatin1String("internet"))
            continue;
        if (row.is_online || show_offline)
            listed.push_back(entry.position);
    }
    return listed;
}

DeviceSectionModel::DeviceSectionModel(QObject* parent)
    : SlidingWindowModel(parent)
{
}

RowListModel* DeviceSectionModel::devices() const
{
    return m_devices;
}

void DeviceSectionModel::set_devices(RowListModel* model)
{
    if (m_devices == model)
        return;
    if (m_devices)
        disconnect(m_devices, nullptr, this, nullptr);
    m_devices = model;
    watch(model);
    relist();
    Q_EMIT inputs_changed();
}

RowListModel* DeviceSectionModel::order() const
{
    return m_order;
}

void DeviceSectionModel::set_order(RowListModel* model)
{
    if (m_order == model)
        return;
    if (m_order)
        disconnect(m_order, nullptr, this, nullptr);
    m_order = model;
    watch(model);
    relist();
    Q_EMIT inputs_changed();
}

int DeviceSectionModel::group_position() const
{
    return m_group;
}

void DeviceSectionModel::set_group_position(int group)
{
    if (m_group == group)
        return;
    m_group = group;
    relist();
    Q_EMIT inputs_changed();
}

bool DeviceSectionModel::show_offline() const
{
    return m_show_offline;
}

void DeviceSectionModel::set_show_offline(bool on)
{
    if (m_show_offline == on)
        return;
    m_show_offline = on;
    relist();
    Q_EMIT inputs_changed();
}

double DeviceSectionModel::row_height() const
{
    return m_row_height;
}

void DeviceSectionModel::set_row_height(double height)
{
    if (m_row_height == height)
        return;
    m_row_height = height;
    move_window();
    Q_EMIT view_changed();
}

double DeviceSectionModel::view_top() const
{
    return m_view_top;
}

void DeviceSectionModel::set_view_top(double top)
{
    if (m_view_top == top)
        return;
    m_view_top = top;
    move_window();
    Q_EMIT view_changed();
}

double DeviceSectionModel::view_height() const
{
    return m_view_height;
}

void DeviceSectionModel::set_view_height(double height)
{
    if (m_view_height == height)
        return;
    m_view_height = height;
    move_window();
    Q_EMIT view_changed();
}

int DeviceSectionModel::listed_count() const
{
    return static_cast<int>(m_listed.size());
}

int DeviceSectionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_end - m_first;
}

QVariant DeviceSectionModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int list_index = m_first + index.row();
    const int position = m_listed[static_cast<std::size_t>(list_index)];
    if (role == device_index_role)
        return position;
    if (role == list_index_role)
        return list_index;
    if (!m_devices)
        return {};
    return m_devices->data(m_devices->index(position), role);
}

QHash<int, QByteArray> DeviceSectionModel::roleNames() const
{
    // The device roles are fixed by the row record, so they are known before the devices model is set.
    QHash<int, QByteArray> names;
    int role = Qt::UserRole + 1;
    std::apply(
        [&](const auto&... field) {
            ((names.insert(role++, QByteArray(field.name))), ...);
        },
        DeviceInfo::fields());
    names.insert(device_index_role, QByteArrayLiteral("device_index"));
    names.insert(list_index_role, QByteArrayLiteral("list_index"));
    return names;
}

void DeviceSectionModel::watch(RowListModel* model)
{
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &DeviceSectionModel::relist);
    connect(model, &QAbstractItemModel::rowsInserted, this, &DeviceSectionModel::relist);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DeviceSectionModel::relist);
    connect(model, &QAbstractItemModel::dataChanged, this, &DeviceSectionModel::relist);
}

void DeviceSectionModel::relist()
{
    const auto* rows = rows_of<DeviceInfo>(m_devices);
    const auto* order = rows_of<PositionRow>(m_order);
    const auto [first, end] = wanted_window();
    beginResetModel();
    m_listed = rows && order ? listed_device_positions(*rows, *order, m_group, m_show_offline) : std::vector<int>();
    const auto count = static_cast<int>(m_listed.size());
    m_first = std::min(first, count);
    m_end = std::clamp(end, m_first, count);
    endResetModel();
    Q_EMIT listed_count_changed();
}

std::pair<int, int> DeviceSectionModel::wanted_window() const
{
    const auto [first, end] = lines_near_viewport(m_view_top, m_view_height, m_row_height, lead_distance);
    return {static_cast<int>(first), static_cast<int>(end)};
}

void DeviceSectionModel::move_window()
{
    const auto count = static_cast<int>(m_listed.size());
    auto [first, end] = wanted_window();
    first = std::min(first, count);
    slide_window(first, std::clamp(end, first, count));
}

} // namespace lib
