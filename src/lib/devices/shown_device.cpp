#include "lib/devices/shown_device.h"

#include "core/devices/picture_choices.h"
#include "lib/devices/device_dialog_texts.h"
#include "lib/window/row_model.h"

#include <QVariantMap>

namespace lib
{

ShownDevice::ShownDevice(QObject* parent)
    : QObject(parent)
{
}

RowListModel* ShownDevice::model() const
{
    return m_model;
}

void ShownDevice::set_model(RowListModel* model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        // Any change of the rows may change the one shown; a rebuild is a reset.
        connect(model, &QAbstractItemModel::modelReset, this, &ShownDevice::read_row);
        connect(model, &QAbstractItemModel::dataChanged, this, &ShownDevice::read_row);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ShownDevice::read_row);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ShownDevice::read_row);
        connect(model, &QObject::destroyed, this, &ShownDevice::read_row);
    }
    Q_EMIT model_changed();
    read_row();
}

int ShownDevice::index() const
{
    return m_index;
}

void ShownDevice::set_index(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    Q_EMIT index_changed();
    read_row();
}

void ShownDevice::read_row()
{
    m_row = DeviceInfo{};
    const auto* rows = dynamic_cast<const RowModel<DeviceInfo>*>(m_model.data());
    if (rows && m_index >= 0 && static_cast<std::size_t>(m_index) < rows->rows().size())
        m_row = rows->rows()[static_cast<std::size_t>(m_index)];
    Q_EMIT row_changed();
}

const DeviceInfo& ShownDevice::row() const
{
    return m_row;
}

QString ShownDevice::shown_name() const
{
    return m_row.shown_name;
}

QString ShownDevice::kind_id() const
{
    return m_row.kind_id;
}

QString ShownDevice::web_address() const
{
    return m_row.web_address;
}

QString ShownDevice::group_name() const
{
    return m_row.group_name;
}

bool ShownDevice::group_chosen() const
{
    return m_row.group_chosen;
}

bool ShownDevice::icon_chosen() const
{
    return m_row.icon_chosen;
}

bool ShownDevice::is_trusted() const
{
    return m_row.is_trusted;
}

bool ShownDevice::is_intruder() const
{
    return m_row.is_intruder;
}

QString ShownDevice::details_text() const
{
    return device_details_text(m_row);
}

QString ShownDevice::picture_source_text() const
{
    return lib::picture_source_text(m_row);
}

QString ShownDevice::group_source_text() const
{
    return lib::group_source_text(m_row);
}

bool ShownDevice::link_offered() const
{
    return m_row.is_computer && !m_row.has_link;
}

bool ShownDevice::can_remove() const
{
    return !is_fixed_entry(m_row);
}

bool ShownDevice::can_trust() const
{
    return !is_fixed_entry(m_row);
}

bool ShownDevice::can_change() const
{
    return !keeps_program_choices(m_row);
}

QVariantList ShownDevice::picture_choices() const
{
    QVariantList list;
    for (const core::PictureChoice& choice : core::device_icon_choices()) {
        QVariantMap entry;
        entry.insert(QStringLiteral("kind"), QString::fromStdString(choice.kind));
        entry.insert(QStringLiteral("label"), QString::fromStdString(choice.label));
        list.push_back(entry);
    }
    return list;
}

} // namespace lib
