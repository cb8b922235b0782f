#include "support/accessible_tree.h"
#include "support/event_wait.h"
#include "support/qml_harness.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include <string>
#include <vector>

#include <gtest/gtest.h>

// Every holder of a device picture gives it the inputs its place asks for, and the picture's trust mark reads out
// what it shows, as a screen reader finds it, whether the picture is drawn with shapes or shown as its shared image.

namespace
{

struct PictureHolder {
    const char* name;
    // A window, or an item that is put in one.
    QByteArray qml;
    bool trusted;
    bool online;
};

const QString trusted_mark = QString(QChar(0x2713));

const std::vector<PictureHolder> picture_holders = {
    {"a map node copies its device's facts",
        R"(import QtQuick
           import Zorvik
           Item {
               width: 400; height: 300
               MapNode {
                   index: 0; name: "Phone"; address: "192.168.1.20"; kind: "phone"
                   trusted: false; online: false; map_width: 400; map_height: 300
               }
           })",
        false,
        false},
    {"a Devices row copies its device's facts",
        R"(import QtQuick
           import Zorvik
           Item {
               width: 900; height: 160
               DeviceRow {
                   content_width: 900
                   device: ({ shown_name: "Storage", kind_id: "nas", is_trusted: true, is_online: false,
                              is_intruder: false, has_link: false, on_wifi: false, firewall_problem: false,
                              group_name: "", history_text: "", connection_text: "Cabled", address_text: "",
                              mac_text: "", maker_text: "" })
               }
           })",
        true,
        false},
    {"a kind tile of Add a Device shows a kind trusted and online",
        R"(import QtQuick
           import Zorvik
           Item {
               width: 170; height: 150
               AddDeviceKindTile { width: 160; picture_kind: "printer"; label: "Printer" }
           })",
        true,
        true},
    {"a computer tile of the shares browser shows its computer trusted",
        R"(import QtQuick
           import Zorvik
           Item {
               width: 200; height: 170
               ComputerTile {
                   window: ({ content_width: 800, at_network_list: true })
                   kind_text: "pc"; name_text: "Desk"
               }
           })",
        true,
        true},
    {"a cell of the kind gallery shows its kind trusted",
        R"(import QtQuick
           import Zorvik
           DeviceKindGallery { width: 600; height: 200 })",
        true,
        true},
};

// The first device picture widget under `item`, depth first.
QQuickItem* first_picture_widget(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("DevicePictureWidget")))
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = first_picture_widget(child))
            return found;
    }
    return nullptr;
}

// One holder with its picture shown one way: drawn with shapes, or as its shared image.
void expect_holder_shows_its_facts(const PictureHolder& holder, bool as_image)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load_text(holder.qml, {}, &error)) << error.toStdString();
    QQuickWindow* window = harness.window();
    ASSERT_NE(window, nullptr);
    QQuickItem* widget = first_picture_widget(window->contentItem());
    ASSERT_NE(widget, nullptr);
    // A screen reader reads the texts of a window that is shown.
    window->show();
    ASSERT_TRUE(test::wait_until([&] {
        return window->isExposed();
    }));
    // Written over the holder's own choice, once the window knows its renderer.
    QQmlProperty(widget, QStringLiteral("as_image")).write(as_image);
    QCoreApplication::processEvents();
    // The way shown before goes with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool shows_image = test::QmlHarness::find_item(widget, QStringLiteral("picture_image")) != nullptr;
    ASSERT_EQ(shows_image, as_image);

    EXPECT_EQ(widget->property("trusted").toBool(), holder.trusted);
    EXPECT_EQ(widget->property("online").toBool(), holder.online);

    // The mark is the text that stands on the trust disc at (86, 2) of the picture.
    const QRectF disc = widget->mapRectToScene(QRectF(86, 2, 20, 20));
    const QRect on_screen(window->mapToGlobal(disc.topLeft().toPoint()), disc.size().toSize());
    std::vector<test::AccessibleText> marks;
    std::string found;
    for (const test::AccessibleText& text : test::accessible_texts(window)) {
        if (on_screen.contains(text.box.center()))
            marks.push_back(text);
        found += " \"" + text.name.toStdString() + "\"" + (text.showing ? "" : " (not showing)");
    }
    ASSERT_EQ(marks.size(), 1u) << "the texts found:" << found;
    EXPECT_EQ(marks[0].name, holder.trusted ? trusted_mark : QStringLiteral("!"));
    EXPECT_TRUE(marks[0].showing) << "a screen reader passes over a mark that is not showing";
}

TEST(PictureHolders, GiveTheirPicturesTheirFactsAndTheTrustMarkReadsOutUnderEitherWay)
{
    for (const PictureHolder& holder : picture_holders) {
        for (const bool as_image : {false, true}) {
            SCOPED_TRACE(testing::Message() << holder.name << (as_image ? ", as the shared image" : ", drawn"));
            expect_holder_shows_its_facts(holder, as_image);
        }
    }
}

} // namespace
