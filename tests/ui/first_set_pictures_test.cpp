#include "support/picture_probe.h"
#include "support/qml_harness.h"

#include <QColor>
#include <QPoint>

#include <vector>

#include <gtest/gtest.h>

namespace
{

struct Span {
    double left;
    double top;
    double right;
    double bottom;
};

struct Probe {
    QPoint at;
    QColor colour;
};

struct PictureCase {
    const char* name;
    const char* component;
    Span span;
    std::vector<Probe> probes;
};

QColor rgb(unsigned int value)
{
    return QColor::fromRgb(value);
}

// Each picture alone in the 110 x 84 picture box: what it draws stays inside its drawing's span (to a pixel, for
// anti-aliased edges), and points that one opaque shape alone covers have that shape's colour.
TEST(FirstSetPictures, DrawWithinTheirSpansInTheirColours)
{
    const PictureCase cases[] = {
        // The orbit's box is 14 to 96 across, but a stroked ellipse is fitted with one scale for both axes, so
        // its 1.5 stroke pulls the wide orbit in by 2 on each side.
        {"internet", "InternetPicture", {16.05, 6, 93.95, 54}, {{{70, 15}, rgb(0x1457b0)}, {{40, 32}, rgb(0x3a86e0)}}},
        {"router",
            "RouterPicture",
            {9, 1.5, 91.8, 57},
            {{{25, 49}, rgb(0x3be07a)}, {{46, 49}, rgb(0xffb13c)}, {{19, 30}, rgb(0x2e3841)}}},
        {"desktop",
            "DesktopComputerPicture",
            {16, 3, 89.4, 67.5},
            {{{70, 36}, rgb(0x14975a)}, {{17, 30}, rgb(0x1c242b)}}},
        {"virtual machine",
            "VirtualMachinePicture",
            {16, 3, 89.4, 67.5},
            {{{75, 38}, rgb(0x4a4fb8)}, {{50, 33}, rgb(0x14975a)}, {{69, 21}, rgb(0xffffff)}}},
        {"phone", "PhonePicture", {40, 6, 71.6, 58}, {{{54, 45}, rgb(0x14975a)}, {{53, 12}, rgb(0x0b1014)}}},
        {"tablet", "TabletPicture", {24, 10, 85.6, 56}, {{{70, 45}, rgb(0x14975a)}, {{25, 40}, rgb(0x1c242b)}}},
        {"printer",
            "PrinterPicture",
            {13, 9, 85.8, 57},
            {{{60, 45}, rgb(0x3be07a)}, {{40, 45}, rgb(0xffffff)}, {{51, 42}, rgb(0x151b21)}}},
        {"all-in-one",
            "AllInOnePrinterPicture",
            {11, 5, 87.8, 57},
            {{{57, 45}, rgb(0x2a74d0)}, {{70, 46}, rgb(0x1d252d)}}},
        {"switch",
            "SwitchPicture",
            {10, 32, 96.8, 51},
            {{{50, 49}, rgb(0xaeb9c3)},
                {{17, 41}, rgb(0xffb13c)},
                {{34, 41}, rgb(0x3be07a)},
                {{18, 46}, rgb(0x1d252d)}}},
        {"laptop", "LaptopPicture", {9, 6.5, 91.6, 57}, {{{75, 33}, rgb(0x14975a)}, {{22, 30}, rgb(0x1c242b)}}},
        {"light",
            "LightPicture",
            {10, 1, 100, 55},
            {{{62, 25}, rgb(0xfff3c0)}, {{18, 14}, rgb(0xffd25a)}, {{55, 53}, rgb(0x6b7782)}}},
        {"Wi-Fi badge", "WifiBadgePicture", {86, 26, 106, 46}, {{{89, 36}, rgb(0x2f7fd6)}, {{95, 41}, rgb(0xffffff)}}},
        {"link badge", "LinkBadgePicture", {86, 26, 106, 46}, {{{90, 30}, rgb(0x7a4fd0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        // Badges place themselves inside the widget's box, so every picture is put in one.
        const QByteArray qml =
            QByteArray("import QtQuick\nimport Zorvik\nItem { width: 110; height: 84; ") + c.component + " {} }";
        const QImage image = test::render_on_transparent(harness, qml, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        const QRect drawn = test::drawn_bounds(image);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_NEAR(drawn.left(), c.span.left, 1);
        EXPECT_NEAR(drawn.top(), c.span.top, 1);
        EXPECT_NEAR(drawn.right() + 1, c.span.right, 1);
        EXPECT_NEAR(drawn.bottom() + 1, c.span.bottom, 1);
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(testing::Message() << "probe at " << probe.at.x() << ", " << probe.at.y());
            EXPECT_EQ(QColor::fromRgba(image.pixel(probe.at)).name(QColor::HexArgb),
                probe.colour.name(QColor::HexArgb));
        }
    }
}

struct CornerCase {
    const char* name;
    const char* component;
    QPoint corner;
};

// The bands along a screen's top and bottom edges are as wide as the screen, yet its rounded corners show the dark
// bezel, not the band's green.
TEST(FirstSetPictures, ScreenContentStaysInsideTheRoundedCorners)
{
    const CornerCase cases[] = {
        {"desktop, upper band, top left", "DesktopComputerPicture", {18, 8}},
        {"desktop, task bar, bottom left", "DesktopComputerPicture", {18, 47}},
        {"virtual machine, upper band, top right", "VirtualMachinePicture", {81, 8}},
        {"phone, upper band, top left", "PhonePicture", {42, 10}},
        {"tablet, upper band, top left", "TabletPicture", {26, 14}},
        {"laptop, upper band, top left", "LaptopPicture", {23, 10}},
        {"laptop, task bar, bottom left", "LaptopPicture", {23, 43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        const QByteArray qml = QByteArray("import QtQuick\nimport Zorvik\n") + c.component + " {}";
        const QImage image = test::render_on_transparent(harness, qml, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        const QColor corner = QColor::fromRgba(image.pixel(c.corner));
        EXPECT_EQ(corner.alpha(), 255);
        EXPECT_LT(corner.green() - corner.red(), 12) << corner.name().toStdString();
        EXPECT_LT(corner.blue() - corner.red(), 40) << corner.name().toStdString();
    }
}

} // namespace
