#pragma once

#include "lib/rows/device_info.h"
#include "lib/rows/position_row.h"
#include "lib/window/row_list_model.h"
#include "lib/window/sliding_window_model.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lib
{

/// Positions in `rows` that a Devices page section lists, in `order`: the devices of group `group` that are online,
/// or all of them while offline devices are shown. A position outside `rows` is in no group, so a model swap that
/// leaves the order ahead of the rows lists nothing in its place; the Internet entry is never listed.
[[nodiscard]] std::vector<int> listed_device_positions(const std::vector<DeviceInfo>& rows,
    const std::vector<PositionRow>& order,
    int group,
    bool show_offline);

/// The devices one section of the Devices page lists, as rows of `network_devices` (every `DeviceInfo` role, plus
/// `device_index`, the position in that model, and `list_index`, the place in the section). Only the lines near the
/// viewport are rows of this model, so a section of thousands of devices makes a handful of delegates; moving the
/// viewport inserts and removes lines at the ends and keeps the others.
class DeviceSectionModel : public lib::SlidingWindowModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lib::RowListModel* devices READ devices WRITE set_devices NOTIFY inputs_changed)
    Q_PROPERTY(lib::RowListModel* order READ order WRITE set_order NOTIFY inputs_changed)
    Q_PROPERTY(int group_position READ group_position WRITE set_group_position NOTIFY inputs_changed)
    Q_PROPERTY(bool show_offline READ show_offline WRITE set_show_offline NOTIFY inputs_changed)
    Q_PROPERTY(double row_height READ row_height WRITE set_row_height NOTIFY view_changed)
    Q_PROPERTY(double view_top READ view_top WRITE set_view_top NOTIFY view_changed)
    Q_PROPERTY(double view_height READ view_height WRITE set_view_height NOTIFY view_changed)
    Q_PROPERTY(int listed_count READ listed_count NOTIFY listed_count_changed)

public:
    explicit DeviceSectionModel(QObject* parent = nullptr);

    [[nodiscard]] RowListModel* devices() const;
    void set_devices(RowListModel* model);
    [[nodiscard]] RowListModel* order() const;
    void set_order(RowListModel* model);
    [[nodiscard]] int group_position() const;
    void set_group_position(int group);
    [[nodiscard]] bool show_offline() const;
    void set_show_offline(bool on);
    [[nodiscard]] double row_height() const;
    void set_row_height(double height);
    [[nodiscard]] double view_top() const;
    void set_view_top(double top);
    [[nodiscard]] double view_height() const;
    void set_view_height(double height);
    [[nodiscard]] int listed_count() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void inputs_changed();
    void view_changed();
    void listed_count_changed();

private:
    void watch(RowListModel* model);
    void relist();
    void move_window();
    [[nodiscard]] std::pair<int, int> wanted_window() const;

    QPointer<RowListModel> m_devices;
    QPointer<RowListModel> m_order;
    int m_group = -1;
    bool m_show_offline = false;
    double m_row_height = 0;
    double m_view_top = 0;
    double m_view_height = 0;
    std::vector<int> m_listed;
};

} // namespace lib
