#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QAbstractItemModel;
class QFontMetricsF;
class QPainter;

namespace lib
{

/// Every node of a large map in one item: for each device the map shows, in the devices' order (a later node over an
/// earlier one), what a small map's node shows: the device's picture as its shared image, the intruder mark, the name
/// pill with the name, and the own-title and address lines, each node's point (`map_node::point`) on the device's
/// place. It takes the clicks a small map's node takes, on the picture and on the pill of the topmost node there, and
/// lets every other point through to what lies under it. The item covers the canvas. Its devices are the window's
/// device rows (`RowModel<DeviceInfo>`).
class MapNodeLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* devices READ devices WRITE set_devices NOTIFY devices_changed)
    Q_PROPERTY(QString pedestal_colours READ pedestal_colours WRITE set_pedestal_colours NOTIFY colours_changed)
    Q_PROPERTY(QColor pill_border MEMBER m_pill_border NOTIFY colours_changed)
    Q_PROPERTY(QColor pill_top MEMBER m_pill_top NOTIFY colours_changed)
    Q_PROPERTY(QColor pill_bottom MEMBER m_pill_bottom NOTIFY colours_changed)
    Q_PROPERTY(QColor own_title_colour MEMBER m_own_title_colour NOTIFY colours_changed)
    Q_PROPERTY(QColor address_colour MEMBER m_address_colour NOTIFY colours_changed)
    Q_PROPERTY(QColor intruder_border MEMBER m_intruder_border NOTIFY colours_changed)
    Q_PROPERTY(int node_count READ node_count NOTIFY node_count_changed)

public:
    explicit MapNodeLayer(QQuickItem* parent = nullptr);

    [[nodiscard]] QAbstractItemModel* devices() const;
    void set_devices(QAbstractItemModel* devices);
    [[nodiscard]] QString pedestal_colours() const;
    void set_pedestal_colours(const QString& colours);
    /// How many nodes are shown.
    [[nodiscard]] int node_count() const;

    /// What the node of the device in row `row` shows, as a small map's node lays it out: "x" and "y" (its corner in
    /// the canvas's pixels), "name" (the whole name), "shown_name" (the name as the pill shows it, cut to fit),
    /// "own_title" (empty: no line), "address" (the address line's text), "address_y" (that line's top in the node),
    /// "intruder" and "picture" (the picture's shared image id); empty for a device the map leaves out.
    Q_INVOKABLE [[nodiscard]] QVariantMap node_of(int row) const;
    /// The row of the topmost node that takes a click at `point` (in the item's coordinates), or -1.
    Q_INVOKABLE [[nodiscard]] int row_at(const QPointF& point) const;

    /// A text a node shows, as assistive tools read it out: the text and its box in the item's coordinates.
    struct ShownText {
        QString text;
        QRectF box;
    };
    /// The name of the shown node at `index` (in the shown nodes' order) and its box in the item's coordinates.
    [[nodiscard]] QString name_at(int index) const;
    [[nodiscard]] QRectF box_at(int index) const;
    /// The texts the shown node at `index` shows, in the order of a small map's node: the picture's own text (the
    /// smart display's clock), its warning and trust marks, the intruder mark, the name, the own title and the
    /// address; a text left blank is left out.
    [[nodiscard]] std::vector<ShownText> texts_at(int index) const;
    /// Counts the changes of the shown nodes, for what reads them out to know when what it read is gone.
    [[nodiscard]] quint64 nodes_version() const;
    /// The own-title and address lines of every shown node as the layer draws them, alone on a clear picture of the
    /// item's size at `ratio` pixels to a unit: where the nodes' texts stand over what lies under the layer. Kept
    /// until the nodes, the size or the ratio change (`texts_moved`), and from one visit of the page to the next
    /// while they stay the same. UI thread.
    [[nodiscard]] const QImage& texts_picture(double ratio) const;

    [[nodiscard]] bool contains(const QPointF& point) const override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void devices_changed();
    void colours_changed();
    void node_count_changed();
    /// The node of the device in row `row` was clicked.
    void clicked(int row);
    /// The nodes' texts may stand elsewhere now: the nodes or the item's size changed.
    void texts_moved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void updatePolish() override;

private:
    struct Node {
        int row = 0;
        QPointF place;
        QString name;
        QString own_title;
        QString address;
        QString picture;
        bool intruder = false;

        bool operator==(const Node& other) const;
    };
    // What the nodes were last drawn from, and the picture drawn.
    struct Drawn {
        QSize size;
        double ratio = 1.0;
        QString font;
        std::vector<QColor> colours;
        std::vector<Node> nodes;
        QImage image;

        bool operator==(const Drawn& other) const;
    };

    // What the nodes' texts alone were last drawn from (the item's size, the font and each node's place and lines),
    // and the picture drawn.
    struct TextsDrawn {
        QSizeF item_size;
        double ratio = 1.0;
        QString font;
        std::vector<QPointF> places;
        std::vector<QString> lines;
        QImage image;

        bool operator==(const TextsDrawn& other) const;
    };

    static Drawn& last_drawn();
    static TextsDrawn& last_texts();
    void draw_nodes(QPainter& painter, double ratio);
    /// A node's own-title and address lines, in these colours, with the painter's font, whose metrics are given.
    void draw_lines(QPainter& painter,
        const Node& node,
        const QFontMetricsF& line_metrics,
        const QColor& own_title,
        const QColor& address) const;
    /// The node's corner in the canvas's pixels.
    [[nodiscard]] QPointF corner_of(const Node& node) const;
    /// The picture's id of a device with these values.
    [[nodiscard]] QString
    picture_id(const QString& kind, bool online, bool warning, bool wifi, bool linked, bool trusted) const;

    void read_nodes();

    QPointer<QAbstractItemModel> m_devices;
    QString m_pedestal_colours;
    QColor m_pill_border;
    QColor m_pill_top;
    QColor m_pill_bottom;
    QColor m_own_title_colour;
    QColor m_address_colour;
    QColor m_intruder_border;
    // The shown nodes in the devices' order, their places as fractions of the canvas; with the values their
    // pictures are named from, to name them again when the pedestal colours change.
    std::vector<Node> m_nodes;
    struct PictureValues {
        QString kind;
        bool online = true;
        bool warning = false;
        bool wifi = false;
        bool linked = false;
        bool trusted = false;
    };
    std::vector<PictureValues> m_picture_values;
    // The shared images of the pictures the nodes show, fetched on the UI thread before they are drawn.
    QHash<QString, QImage> m_pictures;
    int m_pressed_row = -1;
    quint64 m_nodes_version = 0;
    // The nodes' texts alone, and what they were drawn for.
    mutable QImage m_texts;
    mutable quint64 m_texts_version = 0;
};

} // namespace lib
