#include "core/looks/themed_colour.h"
#include "lib/pictures/device_picture_images.h"
#include "support/picture_probe.h"
#include "support/qml_harness.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

constexpr int place_count = 32;

// A widget on its own, with a hook to change the pedestal looks the way the pedestal setting does.
constexpr const char* widget_qml = R"(
    import QtQuick
    import Zorvik
    DevicePictureWidget {
        function set_pad(hue_shift, saturation_factor, value_factor) {
            Looks.accent_hue_shift = hue_shift
            Looks.accent_saturation_factor = saturation_factor
            Looks.accent_value_factor = value_factor
        }
    })";

struct Flags {
    bool warning = false;
    bool wifi = false;
    bool linked = false;
    bool trusted = false;
    bool online = true;
};

QVariantMap inputs(const QString& kind, const Flags& flags)
{
    return {{QStringLiteral("kind"), kind},
        {QStringLiteral("warning"), flags.warning},
        {QStringLiteral("wifi"), flags.wifi},
        {QStringLiteral("linked"), flags.linked},
        {QStringLiteral("trusted"), flags.trusted},
        {QStringLiteral("online"), flags.online}};
}

QQuickItem* place_item(const test::QmlHarness& harness, int place)
{
    QQuickItem* loader = harness.find_item(QStringLiteral("place_%1").arg(place));
    if (!loader)
        return nullptr;
    return qvariant_cast<QQuickItem*>(loader->property("item"));
}

std::set<int> filled_places(const test::QmlHarness& harness)
{
    std::set<int> places;
    for (int p = 0; p < place_count; ++p) {
        if (place_item(harness, p))
            places.insert(p);
    }
    return places;
}

struct PlaceCase {
    const char* name;
    const char* kind;
    Flags flags;
    std::set<int> places;
};

TEST(DevicePictureWidget, EachPlaceHoldsItsPictureOnlyWhileItsTestHolds)
{
    const Flags all{true, true, true, true, true};
    const PlaceCase cases[] = {
        {"internet with every flag: globe and warning only", "internet", all, {0, 28}},
        {"router with every flag: no Wi-Fi or link badge", "router", all, {1, 28, 31}},
        {"pc", "pc", {}, {2, 31}},
        {"this-pc shows the desktop picture too", "this-pc", {}, {2, 31}},
        {"capitals match nothing", "PC", {}, {31}},
        {"a trailing space matches nothing", "phone ", {}, {31}},
        {"vm", "vm", {}, {3, 31}},
        {"phone with defaults: trust dot only", "phone", {}, {4, 31}},
        {"tablet", "tablet", {}, {5, 31}},
        {"printer", "printer", {}, {6, 31}},
        {"all-in-one", "aio", {}, {7, 31}},
        {"switch", "switch", {}, {8, 31}},
        {"laptop with Wi-Fi and link", "laptop", {false, true, true, false, true}, {9, 29, 30, 31}},
        {"light", "light", {}, {10, 31}},
        {"nas", "nas", {}, {11, 31}},
        {"nesthub", "nesthub", {}, {12, 31}},
        {"echoshow", "echoshow", {}, {13, 31}},
        {"scanner", "scanner", {}, {14, 31}},
        {"nest", "nest", {}, {15, 31}},
        {"server", "server", {}, {16, 31}},
        {"aircon", "aircon", {}, {17, 31}},
        {"heater", "heater", {}, {18, 31}},
        {"plug", "plug", {}, {19, 31}},
        {"tv", "tv", {}, {20, 31}},
        {"mediapc", "mediapc", {}, {21, 31}},
        {"speaker", "speaker", {}, {22, 31}},
        {"radio", "radio", {}, {23, 31}},
        {"camera", "camera", {}, {24, 31}},
        {"repeater", "repeater", {}, {25, 31}},
        {"doorbell", "doorbell", {}, {26, 31}},
        {"device", "device", {}, {27, 31}},
        {"other is not device", "other", {}, {31}},
        {"empty kind with every flag: marks only", "", all, {28, 29, 30, 31}},
        {"warning follows its flag alone", "phone", {true, false, false, false, false}, {4, 28, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        ASSERT_TRUE(harness.load_text(widget_qml, inputs(QString::fromUtf8(c.kind), c.flags), &error))
            << error.toStdString();
        EXPECT_EQ(filled_places(harness), c.places);
    }
}

TEST(DevicePictureWidget, ChangingInputsSwapsPicturesAndKeepsMarks)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load_text(widget_qml, inputs(QStringLiteral("phone"), {}), &error)) << error.toStdString();
    QQuickItem* trust_before = place_item(harness, 31);
    ASSERT_NE(trust_before, nullptr);

    harness.set_property("kind", QStringLiteral("tablet"));
    EXPECT_EQ(filled_places(harness), (std::set<int>{5, 31}));
    harness.set_property("trusted", true);
    EXPECT_EQ(place_item(harness, 31), trust_before) << "the trust badge is kept, not rebuilt";
    harness.set_property("kind", QStringLiteral("internet"));
    EXPECT_EQ(filled_places(harness), (std::set<int>{0}));
    harness.set_property("kind", QStringLiteral("nonsense"));
    EXPECT_EQ(filled_places(harness), (std::set<int>{31}));
}

struct BadgeCase {
    const char* name;
    Flags flags;
    int place;
    QRectF box;
};

TEST(DevicePictureWidget, BadgesStandInTheirBoxes)
{
    const BadgeCase cases[] = {
        {"trust dot top right", {}, 31, QRectF(86, 2, 20, 20)},
        {"warning top left", {true, false, false, false, true}, 28, QRectF(6, 0, 26, 24)},
        {"Wi-Fi under the trust dot", {false, true, false, false, true}, 29, QRectF(86, 26, 20, 20)},
        {"link alone takes the Wi-Fi place", {false, false, true, false, true}, 30, QRectF(86, 26, 20, 20)},
        {"link under the Wi-Fi badge", {false, true, true, false, true}, 30, QRectF(86, 50, 20, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        ASSERT_TRUE(harness.load_text(widget_qml, inputs(QStringLiteral("laptop"), c.flags), &error))
            << error.toStdString();
        QQuickItem* badge = place_item(harness, c.place);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(test::QmlHarness::scene_geometry(badge), c.box);
    }
}

TEST(DevicePictureWidget, LinkBadgeMovesWithWifiWithoutBeingRebuilt)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(
        harness.load_text(widget_qml, inputs(QStringLiteral("phone"), {false, true, true, false, true}), &error))
        << error.toStdString();
    QQuickItem* link = place_item(harness, 30);
    ASSERT_NE(link, nullptr);
    harness.set_property("wifi", false);
    EXPECT_EQ(place_item(harness, 30), link);
    EXPECT_EQ(place_item(harness, 29), nullptr);
    EXPECT_EQ(test::QmlHarness::scene_geometry(link), QRectF(86, 26, 20, 20));
    harness.set_property("wifi", true);
    EXPECT_EQ(test::QmlHarness::scene_geometry(link), QRectF(86, 50, 20, 20));
}

QColor picture_qcolour(core::Rgba c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// Points that only one pedestal shape covers, in the 110 x 84 box.
constexpr QPoint rim_left(17, 64);
constexpr QPoint glow_only(6, 67);
constexpr QPoint base_only(55, 79);

struct PedestalCase {
    const char* name;
    bool online;
    QColor rim;
    int glow_alpha;
};

TEST(DevicePictureWidget, PedestalFollowsOnline)
{
    const PedestalCase cases[] = {
        {"online: green rim and glow", true, QColor(0xb6, 0xf2, 0x6b), 0x22},
        {"offline: grey rim, no glow", false, QColor(0x7a, 0x86, 0x9a), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        const QByteArray qml = QByteArray(R"(
            import QtQuick
            import Zorvik
            DevicePictureWidget { kind: ""; online: )")
            + (c.online ? "true" : "false") + " }";
        const QImage image = test::render_on_transparent(harness, qml, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(pixel(image, rim_left.x(), rim_left.y()), c.rim);
        const QColor glow = pixel(image, glow_only.x(), glow_only.y());
        EXPECT_NEAR(glow.alpha(), c.glow_alpha, 1);
        if (c.glow_alpha > 0) {
            EXPECT_NEAR(glow.red(), 0xb6, 8);
            EXPECT_NEAR(glow.green(), 0xf2, 8);
            EXPECT_NEAR(glow.blue(), 0x6b, 8);
        }
        EXPECT_EQ(pixel(image, base_only.x(), base_only.y()),
            picture_qcolour(core::themed_plain_colour(core::LookValues{}, 140.9F, 0.793F, 0.227F)));
    }
}

struct RecolourCase {
    const char* name;
    float hue_shift;
    float saturation_factor;
    float value_factor;
};

TEST(DevicePictureWidget, PedestalSettingRecoloursLiveAndLeavesThePicture)
{
    const RecolourCase cases[] = {
        {"a blue pad", 80, 1, 1},
        {"a pale, bright pad", -60, 0.4F, 1.3F},
        {"back to the design greens", 0, 1, 1},
    };
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load_text(widget_qml, inputs(QStringLiteral("pc"), {}), &error)) << error.toStdString();
    const QPoint screen(70, 36);
    const QImage before = harness.grab();
    ASSERT_FALSE(before.isNull());
    const QColor screen_before = pixel(before, screen.x(), screen.y());
    EXPECT_EQ(screen_before, QColor(0x14, 0x97, 0x5a));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMetaObject::invokeMethod(harness.root(),
            "set_pad",
            Q_ARG(QVariant, static_cast<double>(c.hue_shift)),
            Q_ARG(QVariant, static_cast<double>(c.saturation_factor)),
            Q_ARG(QVariant, static_cast<double>(c.value_factor)));
        core::LookValues looks;
        looks.accent_hue_shift = c.hue_shift;
        looks.accent_saturation_factor = c.saturation_factor;
        looks.accent_value_factor = c.value_factor;
        const QImage after = harness.grab();
        ASSERT_FALSE(after.isNull());
        EXPECT_EQ(pixel(after, base_only.x(), base_only.y()),
            picture_qcolour(core::themed_plain_colour(looks, 140.9F, 0.793F, 0.227F)));
        EXPECT_EQ(pixel(after, screen.x(), screen.y()), screen_before);
        EXPECT_EQ(pixel(after, rim_left.x(), rim_left.y()), QColor(0xb6, 0xf2, 0x6b)) << "the rim is not themed";
    }
}

} // namespace

// `count` widgets over a coloured ground, every kind in turn with its flags from the index, ten to a line; and one
// drawing alone over the same ground to compare each with.
constexpr const char* many_qml = R"(
    import QtQuick
    import Zorvik
    Rectangle {
        id: ground
        property int count: 0
        readonly property var kinds: ["internet", "router", "pc", "vm", "phone", "tablet", "printer", "aio",
            "switch", "laptop", "light", "nas", "nesthub", "echoshow", "scanner", "nest", "server", "aircon",
            "heater", "plug", "tv", "mediapc", "speaker", "radio", "camera", "repeater", "doorbell", "device",
            "this-pc", "", "nonsense"]
        width: 1100
        height: Math.ceil(count / 10) * 84
        color: "#23415f"
        Repeater {
            model: ground.count
            DevicePictureWidget {
                required property int index
                objectName: "widget_" + index
                x: index % 10 * 110
                y: Math.floor(index / 10) * 84
                kind: ground.kinds[index % ground.kinds.length]
                warning: index % 4 === 1
                wifi: index % 2 === 0
                linked: index % 3 === 0
                trusted: index % 5 < 3
                online: index % 7 !== 0
            }
        }
    })";

constexpr const char* drawing_qml = R"(
    import QtQuick
    import Zorvik
    Rectangle {
        property alias kind: drawing.kind
        property alias warning: drawing.warning
        property alias wifi: drawing.wifi
        property alias linked: drawing.linked
        property alias trusted: drawing.trusted
        property alias online: drawing.online
        width: 110
        height: 84
        color: "#23415f"
        DevicePictureDrawing { id: drawing }
    })";

// The largest difference of one colour channel between the two images, which have the same size.
int largest_difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

TEST(DevicePictureWidget, ManyWidgetsShowTheSamePicturesAsSharedImages)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load_text(many_qml, {{QStringLiteral("count"), 150}}, &error)) << error.toStdString();
    // The drawings the first widgets made before there were many go with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QImage page = harness.grab().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const QVariantList kinds = harness.property("kinds").toList();
    for (int index = 0; index < 150; index += 7) {
        SCOPED_TRACE(index);
        QQuickItem* widget = harness.find_item(QStringLiteral("widget_%1").arg(index));
        ASSERT_NE(widget, nullptr);
        EXPECT_NE(test::QmlHarness::find_item(widget, QStringLiteral("picture_image")), nullptr);
        EXPECT_EQ(test::QmlHarness::find_item(widget, QStringLiteral("place_31")), nullptr) << "no shapes of its own";

        test::QmlHarness alone;
        const QString kind = kinds[index % kinds.size()].toString();
        ASSERT_TRUE(alone.load_text(drawing_qml,
            inputs(kind, {index % 4 == 1, index % 2 == 0, index % 3 == 0, index % 5 < 3, index % 7 != 0}),
            &error))
            << error.toStdString();
        const QImage drawn = alone.grab().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), QSize(110, 84));
        const QImage shown = page.copy(index % 10 * 110, index / 10 * 84, 110, 84);
        EXPECT_LE(largest_difference(shown, drawn), 2) << kind.toStdString();
    }

    // The first widgets, made while there were few, turned into images as well.
    QQuickItem* first = harness.find_item(QStringLiteral("widget_0"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(test::QmlHarness::find_item(first, QStringLiteral("picture_image")), nullptr);
}

// The sheet of picture parts draws a part once for every id that looks just like it: the kind drawn as another kind,
// and the marks of the Internet and the router, which show fewer marks than there are flags. Each of those ids drawn
// on its own gives the very pixels of the part the sheet drew for it.
TEST(DevicePictureWidget, PartsTheSheetDrawsOnceLookJustLikeEachIdTheyStandFor)
{
    constexpr const char* part_qml = R"(
        import QtQuick
        import Zorvik
        Rectangle {
            property alias kind: drawing.kind
            property alias warning: drawing.warning
            property alias wifi: drawing.wifi
            property alias linked: drawing.linked
            property alias trusted: drawing.trusted
            property alias online: drawing.online
            property alias part: drawing.part
            width: 110
            height: 84
            color: "#23415f"
            DevicePictureDrawing { id: drawing }
        })";
    // The inputs that draw the part of that id: "kind/<kind>" or "marks/<internet|router|other>/<flags>".
    const auto part_inputs = [](const QString& id) {
        const QStringList fields = id.split(QLatin1Char('/'));
        QVariantMap values;
        if (fields[0] == QLatin1String("kind")) {
            values = inputs(fields[1], {});
        } else {
            const QString flags = fields[2];
            values = inputs(fields[1] == QLatin1String("other") ? QString() : fields[1],
                {flags[0] == QLatin1Char('1'),
                    flags[1] == QLatin1Char('1'),
                    flags[2] == QLatin1Char('1'),
                    flags[3] == QLatin1Char('1')});
        }
        values.insert(QStringLiteral("part"), fields[0]);
        return values;
    };
    const auto drawn = [&](const QString& id, QString* error) {
        test::QmlHarness harness;
        if (!harness.load_text(part_qml, part_inputs(id), error))
            return QImage();
        return harness.grab().convertToFormat(QImage::Format_RGB32);
    };
    int alike = 0;
    std::set<QString> ids;
    for (const QVariant& cell : lib::DevicePictureImages::sheet_cells()) {
        const QVariantMap fields = cell.toMap();
        const QString id = fields.value(QStringLiteral("id")).toString();
        EXPECT_TRUE(ids.insert(id).second) << id.toStdString();
        const QStringList same_as = fields.value(QStringLiteral("same_as")).toStringList();
        if (same_as.isEmpty())
            continue;
        SCOPED_TRACE(id.toStdString());
        QString error;
        const QImage part = drawn(id, &error);
        ASSERT_FALSE(part.isNull()) << error.toStdString();
        for (const QString& same : same_as) {
            SCOPED_TRACE(same.toStdString());
            EXPECT_TRUE(ids.insert(same).second);
            EXPECT_EQ(drawn(same, &error), part);
            ++alike;
        }
    }
    // this-pc, 14 sets of the Internet's marks and 12 of the router's.
    EXPECT_EQ(alike, 27);
    // Every part is there: the two pedestals, 29 kinds and 16 sets of marks for each of the three.
    EXPECT_EQ(ids.size(), 2u + 29u + 3u * 16u);
}

namespace
{

// A text a picture reads out to assistive tools: its name and its box in the picture.
struct ReadText {
    QString text;
    QRectF box;
};

// The texts the shown items under `item` read out, in their order.
std::vector<ReadText> read_out(QQuickItem* item, QQuickItem* picture)
{
    std::vector<ReadText> texts;
    if (item == nullptr || !item->isVisible())
        return texts;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item)) {
        const QString name = accessible->text(QAccessible::Name);
        if (!name.isEmpty())
            texts.push_back({name, item->mapRectToItem(picture, QRectF(0, 0, item->width(), item->height()))});
    }
    for (QQuickItem* child : item->childItems()) {
        std::vector<ReadText> more = read_out(child, picture);
        std::move(more.begin(), more.end(), std::back_inserter(texts));
    }
    return texts;
}

} // namespace

// A picture shown as its shared image reads out the texts the drawing shows, in the same order and where the drawing
// shows them: the smart display's clock, the warning and the trust mark.
TEST(DevicePictureWidget, ASharedPictureReadsOutTheTextsOfItsDrawing)
{
    struct Case {
        const char* name;
        const char* kind;
        Flags flags;
        std::vector<QString> texts;
    };
    const QString tick(QChar(0x2713));
    const std::vector<Case> cases = {
        {"the smart display's clock", "echoshow", {}, {QStringLiteral("10:09"), QStringLiteral("!")}},
        {"the clock before the warning and the trust marks",
            "echoshow",
            {.warning = true, .trusted = true},
            {QStringLiteral("10:09"), QStringLiteral("!"), tick}},
        {"another kind has no clock", "nesthub", {.trusted = true}, {tick}},
        {"the Internet has no trust mark", "internet", {.warning = true}, {QStringLiteral("!")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<ReadText>> read;
        for (const char* type : {"DevicePictureDrawing", "DevicePictureImage"}) {
            SCOPED_TRACE(type);
            test::QmlHarness harness;
            QString error;
            const QByteArray qml = QByteArrayLiteral("import QtQuick\nimport Zorvik\n") + type
                + QByteArrayLiteral(" { objectName: \"picture\" }");
            ASSERT_TRUE(harness.load_text(qml, inputs(QString::fromLatin1(c.kind), c.flags), &error))
                << error.toStdString();
            QQuickItem* picture = harness.find_item(QStringLiteral("picture"));
            ASSERT_NE(picture, nullptr);
            read.push_back(read_out(picture, picture));
        }
        ASSERT_EQ(read.size(), 2u);
        std::vector<QString> drawn_texts;
        for (const ReadText& t : read[0])
            drawn_texts.push_back(t.text);
        EXPECT_EQ(drawn_texts, c.texts);
        ASSERT_EQ(read[1].size(), read[0].size());
        for (std::size_t i = 0; i < read[0].size(); ++i) {
            SCOPED_TRACE(read[0][i].text.toStdString());
            EXPECT_EQ(read[1][i].text, read[0][i].text);
            EXPECT_NEAR(read[1][i].box.center().x(), read[0][i].box.center().x(), 0.5);
            EXPECT_NEAR(read[1][i].box.center().y(), read[0][i].box.center().y(), 0.5);
        }
    }
}
