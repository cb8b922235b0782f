#include "lib/window/symbol_font.h"
#include "main_window_fixture.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::MainWindowTest;

/// What `ui/MainWindow.qml` declares on its root, by name: writable properties (the read-only ones are the
/// window's own bindings), signals other than the properties' change signals, and functions.
struct RootInterface {
    std::map<QByteArray, QMetaProperty> properties;
    std::map<QByteArray, QMetaMethod> signal_methods;
    std::map<QByteArray, QMetaMethod> function_methods;
};

RootInterface root_interface(const QObject* root)
{
    RootInterface found;
    const QMetaObject* meta = root->metaObject();
    std::set<int> change_signals;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
            change_signals.insert(property.notifySignalIndex());
        if (property.isWritable())
            found.properties.emplace(property.name(), property);
    }
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && !change_signals.contains(i))
            found.signal_methods.emplace(method.name(), method);
        else if (method.methodType() != QMetaMethod::Signal)
            found.function_methods.emplace(method.name(), method);
    }
    return found;
}

std::set<QByteArray> listed_names(std::initializer_list<lib::WindowMemberKind> kinds)
{
    std::set<QByteArray> names;
    for (const lib::WindowMember& member : lib::MainWindow::members())
        if (std::find(kinds.begin(), kinds.end(), member.kind) != kinds.end())
            names.insert(member.name);
    return names;
}

TEST_F(MainWindowTest, StartingValuesOfTheWindow)
{
    EXPECT_EQ(window->main_page(), 3);
    EXPECT_EQ(window->task_page(), -1);
    EXPECT_EQ(window->network_name(), QStringLiteral("Primary Network"));
    EXPECT_EQ(window->connection_word(), QStringLiteral("Connected"));
    EXPECT_TRUE(window->connected());
    EXPECT_EQ(window->theme_name(), QStringLiteral("green"));
    EXPECT_EQ(window->version_text(), QStringLiteral("0.1"));
    EXPECT_EQ(window->dialog_ok_text(), QStringLiteral("OK"));
    EXPECT_EQ(window->dialog_cancel_text(), QStringLiteral("Cancel"));
    EXPECT_EQ(window->dialog_min_length(), 6);
    EXPECT_EQ(window->history_view(), QStringLiteral("time"));
    EXPECT_EQ(window->response_time_text(), QStringLiteral("-"));
    EXPECT_EQ(window->download_speed_text(), QStringLiteral("-"));
    EXPECT_EQ(window->internet_state(), QStringLiteral("untested"));
    EXPECT_DOUBLE_EQ(window->map_page_state().map_centre_x(), 0.5);
    EXPECT_DOUBLE_EQ(window->map_page_state().map_centre_y(), 0.5);
    EXPECT_EQ(window->add_step(), 0);
    for (int index : {window->details_device(),
             window->rename_device(),
             window->picture_choice(),
             window->group_chooser_device(),
             window->router_index(),
             window->wifi_selected(),
             window->shared_selected_computer(),
             window->shared_selected_folder()})
        EXPECT_EQ(index, -1);
    for (bool on : {window->dialog_first_masked(),
             window->external_ip(),
             window->probe(),
             window->share_allow_changes(),
             window->alert_sounds()})
        EXPECT_TRUE(on);
    for (bool off : {window->about_open(),
             window->signin_open(),
             window->stop_share_open(),
             window->signin_remember(),
             window->stars_anim(),
             window->start_at_login(),
             window->share_for_everyone()})
        EXPECT_FALSE(off);
    EXPECT_EQ(window->network_devices()->rowCount(), 0);
    EXPECT_TRUE(window->wifi_join_code().isNull());
}

TEST_F(MainWindowTest, SettingTheSameValueWakesNothing)
{
    const QMetaObject* meta = window->window()->metaObject();
    QSignalSpy spy(window->window(), meta->property(meta->indexOfProperty("network_name")).notifySignal());
    window->set_network_name(QStringLiteral("Home"));
    window->set_network_name(QStringLiteral("Home"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(window->network_name(), QStringLiteral("Home"));
}

TEST_F(MainWindowTest, TheRootHoldsTheFacadesLinkPageStateWhoseSameValueWakesNothing)
{
    lib::LinkPageState& state = window->link_page_state();
    EXPECT_EQ(window->window()->property("link_page_state").value<QObject*>(), &state);
    QSignalSpy spy(&state, &lib::LinkPageState::link_message_changed);
    state.set_link_message(QStringLiteral("Attic-PC was approved."));
    state.set_link_message(QStringLiteral("Attic-PC was approved."));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(state.link_message(), QStringLiteral("Attic-PC was approved."));
}

TEST_F(MainWindowTest, TheRootHoldsTheFacadesMapPageStateWhoseSameValueWakesNothing)
{
    lib::MapPageState& state = window->map_page_state();
    EXPECT_EQ(window->window()->property("map_page_state").value<QObject*>(), &state);
    QSignalSpy spy(&state, &lib::MapPageState::map_expanded_group_changed);
    state.set_map_expanded_group(QStringLiteral("Lights"));
    state.set_map_expanded_group(QStringLiteral("Lights"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(state.map_expanded_group(), QStringLiteral("Lights"));
}

TEST_F(MainWindowTest, CallbackWithoutHandlerDoesNothingAndGivesTheDefault)
{
    EXPECT_EQ(window->invoke_password_hint(QStringLiteral("secret"), 6), QString());
    window->invoke_device_renamed(1, QStringLiteral("Printer"));
    const QVariant from_qml = window->window()->property("result_callbacks");
    ASSERT_TRUE(from_qml.isValid());
    QVariant hint;
    QMetaObject::invokeMethod(window->window(),
        "password_hint",
        Q_RETURN_ARG(QVariant, hint),
        Q_ARG(QVariant, QStringLiteral("x")),
        Q_ARG(QVariant, 6));
    EXPECT_EQ(hint.toString(), QString());
}

TEST_F(MainWindowTest, ANewHandlerReplacesTheOldOne)
{
    std::vector<std::string> calls;
    window->on_device_renamed([&](int, const QString&) {
        calls.push_back("first");
    });
    window->on_device_renamed([&](int device, const QString& name) {
        calls.push_back("second " + std::to_string(device) + " " + name.toStdString());
    });
    window->invoke_device_renamed(4, QStringLiteral("Kitchen TV"));
    EXPECT_EQ(calls, std::vector<std::string>{"second 4 Kitchen TV"});
    // An empty handler removes it.
    window->on_device_renamed(nullptr);
    window->invoke_device_renamed(4, QStringLiteral("Kitchen TV"));
    EXPECT_EQ(calls.size(), 1U);
}

TEST_F(MainWindowTest, RaisingACallbackFromItsOwnHandlerDoesNothing)
{
    int depth = 0;
    int runs = 0;
    QString inner_hint = QStringLiteral("unset");
    window->on_password_hint([&](const QString& password, int) {
        ++runs;
        ++depth;
        if (depth == 1)
            inner_hint = window->invoke_password_hint(password, 1);
        --depth;
        return QStringLiteral("Too short");
    });
    EXPECT_EQ(window->invoke_password_hint(QStringLiteral("abc"), 6), QStringLiteral("Too short"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(inner_hint, QString());
    // After it returned the handler is back in place.
    EXPECT_EQ(window->invoke_password_hint(QStringLiteral("abc"), 6), QStringLiteral("Too short"));
    EXPECT_EQ(runs, 2);
}

TEST_F(MainWindowTest, QmlSignalsReachTheHandlerWithTheirArguments)
{
    struct Seen {
        QString computer, share, password, user;
        bool remember = false;
        QString address;
    } seen;
    int sign_ins = 0;
    window->on_sign_in([&](const QString& computer,
                           const QString& share,
                           const QString& password,
                           const QString& user,
                           bool remember,
                           const QString& address) {
        ++sign_ins;
        seen = {computer, share, password, user, remember, address};
        // The window raising the same callback from inside its handler reaches nothing.
        QMetaObject::invokeMethod(window->window(),
            "sign_in",
            Q_ARG(QString, computer),
            Q_ARG(QString, share),
            Q_ARG(QString, password),
            Q_ARG(QString, user),
            Q_ARG(bool, remember),
            Q_ARG(QString, address));
    });
    ASSERT_TRUE(QMetaObject::invokeMethod(window->window(),
        "sign_in",
        Q_ARG(QString, QStringLiteral("OFFICE-PC")),
        Q_ARG(QString, QStringLiteral("Photos")),
        Q_ARG(QString, QStringLiteral("pa55")),
        Q_ARG(QString, QStringLiteral("anna")),
        Q_ARG(bool, true),
        Q_ARG(QString, QStringLiteral("192.168.1.20"))));
    EXPECT_EQ(sign_ins, 1);
    EXPECT_EQ(seen.computer, QStringLiteral("OFFICE-PC"));
    EXPECT_EQ(seen.share, QStringLiteral("Photos"));
    EXPECT_EQ(seen.password, QStringLiteral("pa55"));
    EXPECT_EQ(seen.user, QStringLiteral("anna"));
    EXPECT_TRUE(seen.remember);
    EXPECT_EQ(seen.address, QStringLiteral("192.168.1.20"));
}

TEST_F(MainWindowTest, EveryCallbackIsASignalOfTheRoot)
{
    const RootInterface root = root_interface(window->window());
    for (const lib::WindowMember& member : lib::MainWindow::members()) {
        if (member.kind != lib::WindowMemberKind::callback)
            continue;
        SCOPED_TRACE(member.name);
        EXPECT_TRUE(root.signal_methods.contains(member.name)) << "listed, but the root has no such signal";
    }
    const std::set<QByteArray> listed = listed_names({lib::WindowMemberKind::callback});
    for (const auto& [name, method] : root.signal_methods) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(listed.contains(name)) << "a signal of the root that the list lacks";
    }
}

TEST_F(MainWindowTest, EveryListedCallbackTakesTheArgumentsOfItsRootSignal)
{
    const RootInterface root = root_interface(window->window());
    for (const lib::WindowMember& member : lib::MainWindow::members()) {
        if (member.kind != lib::WindowMemberKind::callback && member.kind != lib::WindowMemberKind::result_callback)
            continue;
        SCOPED_TRACE(member.name);
        const bool gives_result = member.kind == lib::WindowMemberKind::result_callback;
        const auto& methods = gives_result ? root.function_methods : root.signal_methods;
        const auto found = methods.find(member.name);
        ASSERT_NE(found, methods.end());
        const QMetaMethod& method = found->second;
        ASSERT_EQ(static_cast<std::size_t>(method.parameterCount()), member.arguments.size());
        // A QML function's arguments are untyped; a signal's must match the list's.
        for (int i = 0; !gives_result && i < method.parameterCount(); ++i)
            EXPECT_EQ(method.parameterMetaType(i), member.arguments[static_cast<std::size_t>(i)])
                << "argument " << i << " is " << method.parameterMetaType(i).name();
        if (gives_result) {
            EXPECT_TRUE(root.properties.contains("result_callbacks"));
            EXPECT_TRUE(root.properties.contains(QByteArray(member.name) + "_handlers"));
        }
    }
}

TEST_F(MainWindowTest, EveryListedPropertyIsARootPropertyOfItsTypeAndStart)
{
    const RootInterface root = root_interface(window->window());
    for (const lib::WindowMember& member : lib::MainWindow::members()) {
        if (member.kind == lib::WindowMemberKind::callback || member.kind == lib::WindowMemberKind::result_callback)
            continue;
        SCOPED_TRACE(member.name);
        const auto found = root.properties.find(member.name);
        ASSERT_NE(found, root.properties.end()) << "listed, but the root has no such writable property";
        const QMetaType type = found->second.metaType();
        if (member.type.flags().testFlag(QMetaType::PointerToQObject)) {
            ASSERT_TRUE(type.flags().testFlag(QMetaType::PointerToQObject)) << type.name();
            EXPECT_TRUE(type.metaObject() && type.metaObject()->inherits(member.type.metaObject())) << type.name();
        } else {
            EXPECT_EQ(type, member.type) << "the root's type is " << type.name();
        }
        if (member.initial.isValid()) {
            EXPECT_EQ(window->window()->property(member.name), member.initial);
        }
    }
}

TEST_F(MainWindowTest, EveryPropertyOfTheRootIsListed)
{
    std::set<QByteArray> listed =
        listed_names({lib::WindowMemberKind::property, lib::WindowMemberKind::model, lib::WindowMemberKind::image});
    // What the facade's result callbacks need of the root.
    for (const lib::WindowMember& member : lib::MainWindow::members()) {
        if (member.kind != lib::WindowMemberKind::result_callback)
            continue;
        listed.insert("result_callbacks");
        listed.insert(QByteArray(member.name) + "_handlers");
    }
    for (const auto& [name, property] : root_interface(window->window()).properties) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(listed.contains(name)) << "a property of the root that the list lacks";
    }
}

TEST_F(MainWindowTest, ModelsAreResetWithTypedRowsAndRoleNamesOfTheFields)
{
    lib::RowModel<lib::DeviceInfo>* devices = window->network_devices();
    QAbstractItemModelTester tester(devices, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(devices, &QAbstractItemModel::modelReset);

    lib::DeviceInfo router;
    router.shown_name = QStringLiteral("Router");
    router.map_x = 0.25F;
    router.is_trusted = true;
    lib::DeviceInfo phone;
    phone.shown_name = QStringLiteral("<i>Phone</i>");
    window->set_network_devices({router, phone});

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(devices->count(), 2);
    const QHash<int, QByteArray> roles = devices->roleNames();
    EXPECT_EQ(roles.size(), 29);
    const int name_role = roles.key("shown_name");
    const int x_role = roles.key("map_x");
    const int trusted_role = roles.key("is_trusted");
    EXPECT_EQ(devices->data(devices->index(0), name_role).toString(), QStringLiteral("Router"));
    EXPECT_FLOAT_EQ(devices->data(devices->index(0), x_role).toFloat(), 0.25F);
    EXPECT_TRUE(devices->data(devices->index(0), trusted_role).toBool());
    EXPECT_EQ(devices->data(devices->index(1), name_role).toString(), QStringLiteral("<i>Phone</i>"));
    EXPECT_FALSE(devices->data(devices->index(5), name_role).isValid());
    EXPECT_FALSE(devices->data(devices->index(0), Qt::UserRole + 500).isValid());

    // The QML root holds the very same model, and its count follows.
    EXPECT_EQ(window->window()->property("network_devices").value<QObject*>(), devices);
    window->set_network_devices({});
    EXPECT_EQ(devices->count(), 0);
}

TEST_F(MainWindowTest, ImagePropertyServesThePictureToQml)
{
    QImage code(29, 29, QImage::Format_RGB32);
    code.fill(Qt::black);
    window->set_wifi_join_code(code);
    const QString address = window->window()->property("wifi_join_code").toString();
    EXPECT_TRUE(address.startsWith(QStringLiteral("image://window/wifi_join_code?")));
    EXPECT_EQ(window->wifi_join_code().size(), QSize(29, 29));
    window->set_wifi_join_code(code);
    EXPECT_NE(window->window()->property("wifi_join_code").toString(), address);
    window->set_wifi_join_code(QImage());
    EXPECT_TRUE(window->window()->property("wifi_join_code").toString().isEmpty());
    EXPECT_TRUE(window->wifi_join_code().isNull());
}

TEST_F(MainWindowTest, UnknownThemeAndWrongLookValuesStillGiveAWorkingWindow)
{
    window->set_theme_name(QStringLiteral("no-such-theme"));
    core::LookValues wrong;
    wrong.main_button_style = 99;
    wrong.hue_shift = std::numeric_limits<float>::quiet_NaN();
    wrong.saturation_factor = -4;
    wrong.value_factor = std::numeric_limits<float>::infinity();
    wrong.light_saturation_factor = std::numeric_limits<float>::quiet_NaN();
    window->set_looks(wrong);
    for (const char* name : {"nav_tile_Status", "nav_tile_Guide"}) {
        SCOPED_TRACE(name);
        const QColor top = colour_of(name, "top_colour");
        EXPECT_TRUE(top.isValid());
        EXPECT_EQ(top.alpha(), 255);
    }
    EXPECT_EQ(text_of("page_title"), QStringLiteral("Network Status"));
    EXPECT_TRUE(colour_of("footer_notice").isValid());
}

TEST_F(MainWindowTest, LooksStartValuesAndWarmColoursFollowDark)
{
    EXPECT_EQ(window->looks(), core::LookValues{});
    auto* looks = window->window()->property("looks").value<QObject*>();
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(ui_test::hex(looks->property("warm_background").value<QColor>()), QStringLiteral("#fffff4e0"));
    EXPECT_EQ(ui_test::hex(looks->property("warm_text").value<QColor>()), QStringLiteral("#ff5a3a00"));
    core::LookValues dark;
    dark.dark = true;
    window->set_looks(dark);
    EXPECT_EQ(ui_test::hex(looks->property("warm_background").value<QColor>()), QStringLiteral("#ff4a3a12"));
    EXPECT_EQ(ui_test::hex(looks->property("warm_text").value<QColor>()), QStringLiteral("#ffffd98a"));
}

TEST(SymbolFont, MissingFontFileFallsBackAndTheWindowOpens)
{
    EXPECT_FALSE(lib::register_symbol_font(QStringLiteral("/nonexistent/qzx-symbols.ttf")));
    QString error;
    auto window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    EXPECT_EQ(window->main_page(), 3);
}

TEST(SymbolFont, ProgramCarriesTheSymbolFont)
{
    QString error;
    auto window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window);
    EXPECT_TRUE(lib::font_family_known(QStringLiteral("QZX Symbols")));
}

} // namespace
