#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <future>
#include <optional>
#include <vector>

class QAbstractItemModel;

namespace lib
{

/// Every device link of a large map in one item: for each device the map shows but the router, the three strokes
/// that a small map draws as a Shape each (shadow, body, highlight), layer by layer in the devices' order, from the
/// map centre to the device, bending at its corner point where it has one. The item covers the canvas. Its devices are
/// the window's device rows (`RowModel<DeviceInfo>`).
class MapLinkLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* devices READ devices WRITE set_devices NOTIFY devices_changed)
    Q_PROPERTY(double centre_x READ centre_x WRITE set_centre_x NOTIFY centre_changed)
    Q_PROPERTY(double centre_y READ centre_y WRITE set_centre_y NOTIFY centre_changed)
    Q_PROPERTY(QColor body_on MEMBER m_body_on NOTIFY colours_changed)
    Q_PROPERTY(QColor body_off MEMBER m_body_off NOTIFY colours_changed)
    Q_PROPERTY(QColor highlight_on MEMBER m_highlight_on NOTIFY colours_changed)
    Q_PROPERTY(QColor highlight_off MEMBER m_highlight_off NOTIFY colours_changed)
    Q_PROPERTY(int link_count READ link_count NOTIFY link_count_changed)
    // The map's orbits (as `MapOrbit` draws them) drawn under the links, in the same picture.
    Q_PROPERTY(bool orbits MEMBER m_orbits NOTIFY orbits_changed)
    /// The group labels (`RowModel<MapGroupLabel>`) whose folded groups' links are drawn too, over the devices' links,
    /// layer by layer as the page's group links are drawn; none when unset.
    Q_PROPERTY(QAbstractItemModel* groups READ groups WRITE set_groups NOTIFY groups_changed)

public:
    explicit MapLinkLayer(QQuickItem* parent = nullptr);

    [[nodiscard]] QAbstractItemModel* devices() const;
    void set_devices(QAbstractItemModel* devices);
    [[nodiscard]] QAbstractItemModel* groups() const;
    void set_groups(QAbstractItemModel* groups);
    [[nodiscard]] double centre_x() const;
    void set_centre_x(double x);
    [[nodiscard]] double centre_y() const;
    void set_centre_y(double y);
    /// How many devices have a link drawn.
    [[nodiscard]] int link_count() const;

    /// The points of the link of the device in row `row`, in the canvas's pixels: centre, corner if any, device;
    /// empty where the device has no link.
    Q_INVOKABLE [[nodiscard]] QVariantList points_of(int row) const;

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void devices_changed();
    void centre_changed();
    void colours_changed();
    void link_count_changed();
    void orbits_changed();
    void groups_changed();

protected:
    void componentComplete() override;

private:
    struct Link {
        QPointF end;
        QPointF corner;
        bool bent = false;
        bool online = false;

        bool operator==(const Link& other) const;
    };
    // What the links were last drawn from, and the picture drawn.
    struct Drawn {
        QSizeF area;
        QSize size;
        double ratio = 1.0;
        QPointF centre;
        std::array<QColor, 4> colours;
        std::vector<Link> links;
        std::vector<QPointF> group_ends;
        bool orbits = false;
        QImage image;

        bool operator==(const Drawn& other) const;
    };

    // The picture being drawn on a thread of its own, and what from.
    struct Drawing {
        Drawn drawn;
        std::future<QImage> image;
    };

    static Drawn& last_drawn();
    [[nodiscard]] Drawn drawn_now(double ratio) const;
    static QImage draw_links(const Drawn& drawn);
    void changed();
    void start_drawing();

    void read_links();
    void read_groups();

    QPointer<QAbstractItemModel> m_devices;
    double m_centre_x = 0.5;
    double m_centre_y = 0.5;
    QColor m_body_on;
    QColor m_body_off;
    QColor m_highlight_on;
    QColor m_highlight_off;
    bool m_orbits = false;
    // The links in the devices' order, their places as fractions of the canvas; the rows without one are absent.
    std::vector<Link> m_links;
    std::vector<int> m_link_rows;
    QPointer<QAbstractItemModel> m_groups;
    // Where each folded group's link ends, as fractions of the canvas, in the labels' order.
    std::vector<QPointF> m_group_ends;
    bool m_drawing_due = false;
    std::optional<Drawing> m_drawing;
};

} // namespace lib
