#pragma once

#include "lib/rows/device_info.h"
#include "lib/window/row_list_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// The device row a device dialog shows: row `index` of `model` (the window's `network_devices`), followed live
/// through every rebuild; an empty row (empty texts, clear flags) while there is no such row.
class ShownDevice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lib::RowListModel* model READ model WRITE set_model NOTIFY model_changed)
    Q_PROPERTY(int index READ index WRITE set_index NOTIFY index_changed)
    Q_PROPERTY(QString shown_name READ shown_name NOTIFY row_changed)
    Q_PROPERTY(QString kind_id READ kind_id NOTIFY row_changed)
    Q_PROPERTY(QString web_address READ web_address NOTIFY row_changed)
    Q_PROPERTY(QString group_name READ group_name NOTIFY row_changed)
    Q_PROPERTY(bool group_chosen READ group_chosen NOTIFY row_changed)
    Q_PROPERTY(bool icon_chosen READ icon_chosen NOTIFY row_changed)
    Q_PROPERTY(bool is_trusted READ is_trusted NOTIFY row_changed)
    Q_PROPERTY(bool is_intruder READ is_intruder NOTIFY row_changed)
    Q_PROPERTY(QString details_text READ details_text NOTIFY row_changed)
    Q_PROPERTY(QString picture_source_text READ picture_source_text NOTIFY row_changed)
    Q_PROPERTY(QString group_source_text READ group_source_text NOTIFY row_changed)
    /// A computer a Link can be made with that is not linked yet.
    Q_PROPERTY(bool link_offered READ link_offered NOTIFY row_changed)
    /// Removing it and watching it as an intruder are offered.
    Q_PROPERTY(bool can_remove READ can_remove NOTIFY row_changed)
    /// Its trusted mark can be changed: the fixed entries always show as trusted, so the mark would never show.
    Q_PROPERTY(bool can_trust READ can_trust NOTIFY row_changed)
    /// Its group, picture and connection kind can be changed.
    Q_PROPERTY(bool can_change READ can_change NOTIFY row_changed)
    /// The picture picker's entries, each a map of `kind` and `label`.
    Q_PROPERTY(QVariantList picture_choices READ picture_choices CONSTANT)

public:
    explicit ShownDevice(QObject* parent = nullptr);

    [[nodiscard]] RowListModel* model() const;
    void set_model(RowListModel* model);
    [[nodiscard]] int index() const;
    void set_index(int index);

    [[nodiscard]] const DeviceInfo& row() const;
    [[nodiscard]] QString shown_name() const;
    [[nodiscard]] QString kind_id() const;
    [[nodiscard]] QString web_address() const;
    [[nodiscard]] QString group_name() const;
    [[nodiscard]] bool group_chosen() const;
    [[nodiscard]] bool icon_chosen() const;
    [[nodiscard]] bool is_trusted() const;
    [[nodiscard]] bool is_intruder() const;
    [[nodiscard]] QString details_text() const;
    [[nodiscard]] QString picture_source_text() const;
    [[nodiscard]] QString group_source_text() const;
    [[nodiscard]] bool link_offered() const;
    [[nodiscard]] bool can_remove() const;
    [[nodiscard]] bool can_trust() const;
    [[nodiscard]] bool can_change() const;
    [[nodiscard]] QVariantList picture_choices() const;

Q_SIGNALS:
    void model_changed();
    void index_changed();
    void row_changed();

private:
    void read_row();

    QPointer<RowListModel> m_model;
    int m_index = -1;
    DeviceInfo m_row;
};

} // namespace lib
