#include "admin_fixture.h"
#include "core/admin/admin_store.h"
#include "core/devices/device_texts.h"
#include "core/store/network_config.h"
#include "device_dialog_fixture.h"
#include "lib/app/application.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/program_run.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

// The real mode scans and probes, so these runs happen only inside a network namespace made for them: the outer
// test re-runs this program under `unshare -n`, and each inner test gives that namespace a network of its own (a
// veth pair whose far end answers nothing, with a router and one device that exist only as neighbour entries).

namespace
{

constexpr const char* dialogs_inside_marker = "ZORVIK_DEVICE_DIALOGS_NETNS";
constexpr const char* router_mac = "02:77:00:00:00:01";
constexpr const char* device_mac = "02:77:00:00:00:20";

TEST(DeviceDialogsRealMode, RunsInsideItsOwnNetworkNamespace)
{
    if (std::getenv(dialogs_inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "cannot make a network namespace here (needs root and unshare); the real mode is not "
                                "run outside one";
    const test::InnerRun inner =
        test::run_self_in_own_namespace(dialogs_inside_marker, "DeviceDialogsRealModeInside.*");
    EXPECT_TRUE(test::every_inner_test_passed(inner, "DeviceDialogsRealModeInside.*"));
}

class DeviceDialogsRealModeInside : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv(dialogs_inside_marker))
            GTEST_SKIP() << "runs only inside the namespace that DeviceDialogsRealMode makes";
        ASSERT_TRUE(test::only_loopback_here()) << "not in an empty network namespace";
        const std::string network = std::string("ip link set lo up && ip link add zv0 type veth peer name zv1 && ")
            + "ip addr add 10.77.0.10/24 dev zv0 && ip link set zv1 up && ip link set zv0 up && "
            + "ip route add default via 10.77.0.1 dev zv0 && " + "ip neigh add 10.77.0.1 lladdr " + router_mac
            + " dev zv0 nud permanent && " + "ip neigh add 10.77.0.20 lladdr " + device_mac + " dev zv0 nud permanent";
        ASSERT_EQ(std::system(network.c_str()), 0);
        ASSERT_TRUE(m_dir.isValid());
        folder = std::filesystem::path(m_dir.path().toStdString());
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        lib::StartOptions options;
        options.real_network = true;
        options.link_enabled = false;
        options.data_folder = folder;
        options.config_path = folder / "network.json";
        app = lib::start_application(*window, options).value.value();
        // A first start offers to set an admin password; that question is not what is tested here.
        if (!window->dialog_mode().isEmpty())
            window->invoke_dialog_closed();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        if (app)
            app->admin.drop_held();
        app.reset();
        // The next test starts from an empty namespace again; the route and neighbours go with the card.
        if (std::getenv(dialogs_inside_marker))
            (void)std::system("ip link del zv0 2>/dev/null");
    }

    [[nodiscard]] int device_row() const
    {
        const auto& rows = window->network_devices()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].mac_text == QLatin1String(device_mac))
                return static_cast<int>(i);
        return -1;
    }

    [[nodiscard]] std::string file_text() const
    {
        std::ifstream in(folder / "network.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    [[nodiscard]] core::DeviceRecord stored() const
    {
        const auto loaded = core::load_config_file(folder / "network.json");
        const auto* config = std::get_if<core::Config>(&loaded);
        if (!config || !config->networks.contains(router_mac))
            return {};
        const auto& devices = config->networks.at(router_mac).devices;
        const auto found = devices.find(device_mac);
        return found == devices.end() ? core::DeviceRecord{} : found->second;
    }

    void open_details()
    {
        window->set_details_device(device_row());
        QCoreApplication::processEvents();
    }

    void rename_through_the_dialog(const QString& typed)
    {
        open_details();
        click("change_button_name");
        ASSERT_TRUE(item("rename_input")->hasActiveFocus());
        QTest::keyClick(window->window(), Qt::Key_A, Qt::ControlModifier);
        ui_test::type_text(window->window(), typed);
        QCoreApplication::processEvents();
        click("rename_save_button");
    }

    std::filesystem::path folder;
    std::shared_ptr<lib::AppState> app;

private:
    QTemporaryDir m_dir;
};

TEST_F(DeviceDialogsRealModeInside, NamesAndConnectionKindsAreStoredCleaned)
{
    ASSERT_GE(device_row(), 0) << "the namespace's device is listed";
    const QString seventy = QString(64, QLatin1Char('n')) + QStringLiteral("cut it");
    struct Case {
        const char* name;
        QString typed;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"surrounding spaces are dropped", QStringLiteral("  Kitchen TV  "), "Kitchen TV"},
        {"70 characters keep the first 64", seventy, std::string(64, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rename_through_the_dialog(c.typed);
        EXPECT_EQ(window->rename_device(), -1);
        EXPECT_EQ(stored().name, c.stored);
        EXPECT_EQ(window->details_device(), device_row()) << "the details stay open on the same device";
        EXPECT_EQ(text_of("details_title"), QString::fromStdString(*c.stored));
    }

    open_details();
    const std::optional<std::string> kinds[] = {"wifi", "wired", std::nullopt};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.value_or("none"));
        click("change_button_link");
        EXPECT_EQ(stored().link, kind);
    }
    EXPECT_TRUE(text_of("details_text").contains(QStringLiteral("Connection: ")));
}

TEST_F(DeviceDialogsRealModeInside, TrustWaitsForTheAdminAndTheFileStaysAsItWas)
{
    constexpr const char* password = "tulip-harbour-42";
    app->admin.store.new_iterations = 1000;
    ASSERT_TRUE(core::admin_password_set(app->admin.store, password).value);
    app->admin.deadline.reset();
    ASSERT_GE(device_row(), 0);
    const std::string before = file_text();

    open_details();
    EXPECT_EQ(text_of("trust_button"), QStringLiteral("Mark as trusted"));
    click("trust_button");
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
    EXPECT_TRUE(window->dialog_text().startsWith(QStringLiteral("Changing a device needs an admin.")));
    ui_test::settle(100);
    EXPECT_EQ(file_text(), before) << "nothing is written before the sign-in";
    EXPECT_FALSE(stored().trusted);

    window->set_dialog_entry1(QString::fromLatin1(password));
    window->invoke_dialog_first_pressed();
    ASSERT_TRUE(ui_test::wait_until([&] {
        return stored().trusted;
    }));
    ASSERT_TRUE(ui_test::wait_until([&] {
        return text_of("trust_button") == QStringLiteral("Remove from trusted");
    }));
}

} // namespace
