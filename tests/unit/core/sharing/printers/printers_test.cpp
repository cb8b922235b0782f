#include "core/sharing/printers/cups_printers.h"
#include "core/sharing/printers/ipp_printers.h"
#include "core/sharing/printers/local_printers.h"
#include "core/system/process_run.h"
#include "support/standins.h"
#include "support/wait_limits.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

std::string u16(std::size_t v)
{
    return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

std::string attribute(char tag, const std::string& name, const std::string& value)
{
    return std::string(1, tag) + u16(name.size()) + name + u16(value.size()) + value;
}

/// An IPP answer body: version 1.1, the status, request id 1, then one printer group per (name, shared).
std::string ipp_body(std::uint16_t status, const std::vector<std::pair<std::string, bool>>& printers)
{
    std::string body = std::string("\x01\x01", 2) + u16(status) + std::string("\x00\x00\x00\x01", 4);
    body += '\x01' + attribute('\x47', "attributes-charset", "utf-8");
    for (const auto& [name, shared] : printers) {
        body += '\x04';
        body += attribute('\x42', "printer-name", name);
        body += attribute('\x22', "printer-is-shared", std::string(1, shared ? '\x01' : '\x00'));
    }
    return body + '\x03';
}

/// A one-connection responder on loopback: keeps what the client sent and answers with `answer`.
class IppResponder
{
public:
    explicit IppResponder(std::string answer)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        (void)::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        (void)::listen(m_fd, 4);
        socklen_t length = sizeof address;
        (void)::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, answer = std::move(answer)] {
            // The first connection is the port test; the one that sends something gets the answer.
            for (int i = 0; i < 2; ++i) {
                const int client = ::accept(m_fd, nullptr, nullptr);
                if (client < 0)
                    return;
                // A client that neither sends nor closes holds the responder, and its test's end, no longer than this.
                timeval wait{test::hang_limit_ms / 1000, 0};
                (void)::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                char buffer[4096];
                std::string got;
                for (ssize_t n; (n = ::recv(client, buffer, sizeof buffer, 0)) > 0;) {
                    got.append(buffer, static_cast<std::size_t>(n));
                    const auto head = got.find("\r\n\r\n");
                    if (head != std::string::npos
                        && got.size() >= head + 4 + core::build_cups_get_printers_request().size())
                        break;
                }
                if (!got.empty()) {
                    m_request = got;
                    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nConnection: "
                                              "close\r\n\r\n"
                        + answer;
                    (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
                    ::close(client);
                    return;
                }
                ::close(client);
            }
        });
    }
    ~IppResponder()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable())
            m_thread.join();
    }
    [[nodiscard]] std::uint16_t port() const
    {
        return m_port;
    }
    [[nodiscard]] const std::string& request() const
    {
        return m_request;
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::thread m_thread;
    std::string m_request;
};

TEST(IppPrinters, RequestIsByteForByte)
{
    const std::string expected_body = std::string("\x01\x01\x40\x02\x00\x00\x00\x01\x01", 9)
        + attribute('\x47', "attributes-charset", "utf-8") + attribute('\x48', "attributes-natural-language", "en")
        + attribute('\x44', "requested-attributes", "printer-name") + attribute('\x44', "", "printer-is-shared")
        + '\x03';
    EXPECT_EQ(core::build_cups_get_printers_request(), expected_body);
    IppResponder responder(ipp_body(0, {{"Laser_1", true}, {"Inkjet", false}}));
    const auto names = core::query_ipp_printers("127.0.0.1", responder.port());
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, std::vector<std::string>{"Laser_1"});
    EXPECT_EQ(responder.request(),
        "POST / HTTP/1.1\r\nHost: 127.0.0.1:631\r\nContent-Type: application/ipp\r\nContent-Length: "
            + std::to_string(expected_body.size()) + "\r\nConnection: close\r\n\r\n" + expected_body);
}

TEST(IppPrinters, AnswersAndFoundRows)
{
    struct Case {
        const char* name;
        std::string answer;
        std::vector<std::string> queues;
        std::vector<std::string> connections;
        std::vector<bool> added;
    };
    const std::vector<core::PrinterPlace> installed{{"127.0.0.1", "laser_1"}};
    const Case cases[] = {
        {"shared queue only, matched exactly",
            ipp_body(0, {{"Laser_1", true}, {"Inkjet", false}}),
            {"Laser_1"},
            {"ipp://127.0.0.1:631/printers/Laser_1"},
            {true}},
        {"not found answers no rows", ipp_body(0x0406, {}), {}, {}, {}},
        {"a refused request is a printer of its own",
            ipp_body(0x0500, {}),
            {""},
            {"ipp://127.0.0.1:631/ipp/print"},
            {false}},
        {"names of 101 characters or non-ASCII dropped",
            ipp_body(0, {{std::string(101, 'a'), true}, {"B\xC3\xBCro", true}, {"Z", true}, {"A", true}}),
            {"A", "Z"},
            {"ipp://127.0.0.1:631/printers/A", "ipp://127.0.0.1:631/printers/Z"},
            {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IppResponder responder(c.answer);
        const auto found = core::device_printers({"Box", "127.0.0.1"}, installed, responder.port(), 1);
        std::vector<std::string> queues;
        std::vector<std::string> connections;
        std::vector<bool> added;
        for (const auto& printer : found) {
            queues.push_back(printer.share_name);
            connections.push_back(printer.connection);
            added.push_back(printer.is_added);
            EXPECT_EQ(printer.computer, "Box");
        }
        EXPECT_EQ(queues, c.queues);
        EXPECT_EQ(connections, c.connections);
        EXPECT_EQ(added, c.added);
    }
    EXPECT_TRUE(core::device_printers({"Named", "printer.local"}, installed).empty());
}

TEST(PrinterPlaces, ExactHostAndQueue)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<core::PrinterPlace> place;
    };
    const Case cases[] = {
        {"Windows IPP port",
            "http://192.168.1.62:631/printers/Family_Printer",
            core::PrinterPlace{"192.168.1.62", "family_printer"}},
        {"CUPS device", "ipp://192.168.1.6:631/ipp/print", core::PrinterPlace{"192.168.1.6", ""}},
        {"Windows share", "\\\\192.168.1.60\\Laser", core::PrinterPlace{"192.168.1.60", "laser"}},
        {"IPv6", "ipp://[FE80::1]:631/printers/Q", core::PrinterPlace{"fe80::1", "q"}},
        {"USB printer", "usb://HP/LaserJet", std::nullopt},
        {"host name", "ipp://printer.local:631/ipp/print", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_printer_place(c.text), c.place);
    }
    // The printer at .6 is not the one at .60.
    EXPECT_NE(core::parse_printer_place("ipp://192.168.1.6:631/ipp/print"),
        core::parse_printer_place("ipp://192.168.1.60:631/ipp/print"));
    const std::string script = core::remove_network_printer_script("192.168.1.6", "");
    EXPECT_EQ(script.find("-like"), std::string::npos);
    EXPECT_NE(script.find("'192.168.1.6:631/ipp/print'"), std::string::npos);
}

TEST(IppPrinters, AddressesAndAddScripts)
{
    EXPECT_EQ(core::ipp_printer_uri("192.168.1.5", "HP_1"), "ipp://192.168.1.5:631/printers/HP_1");
    EXPECT_EQ(core::ipp_printer_uri("fe80::1", ""), "ipp://[fe80::1]:631/ipp/print");
    EXPECT_EQ(core::ipp_printer_uri("host", "Q"), std::nullopt);
    EXPECT_EQ(core::ipp_printer_uri("10.0.0.1", "a b"), std::nullopt);
    struct Case {
        const char* name;
        std::string display;
        std::string connection;
        bool made;
    };
    const Case cases[] = {
        {"IPP queue", "Family_Printer", "ipp://192.168.1.62:631/printers/Family_Printer", true},
        {"Windows share", "x", "smb://192.168.1.70/Laser", true},
        {"quote in the shown name", "a\"b", "ipp://192.168.1.62:631/ipp/print", false},
        {"dollar in the shown name", "a$b", "ipp://192.168.1.62:631/ipp/print", false},
        {"share with a quote", "x", "smb://192.168.1.70/La'ser", false},
        {"other path", "x", "ipp://192.168.1.62:631/admin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::add_printer_script(c.display, c.connection).has_value(), c.made);
    }
}

TEST(CupsScripts, SetupAndAddLines)
{
    // Only a system run by systemd is asked to start CUPS.
    const std::string service_line = "if [ -d /run/systemd/system ]; then systemctl enable --now cups; fi";
    EXPECT_EQ(core::cups_setup_script(core::PackageFamily::Unknown, true, std::nullopt), std::nullopt);
    EXPECT_EQ(core::cups_setup_script(core::PackageFamily::Apt, false, std::make_pair(std::string("a b"), true)),
        std::nullopt);
    const auto shared =
        core::cups_setup_script(core::PackageFamily::Apt, true, std::make_pair(std::string("HP"), true));
    ASSERT_TRUE(shared.has_value());
    EXPECT_TRUE(shared->starts_with("set -e\nDEBIAN_FRONTEND=noninteractive apt-get install -y cups\n" + service_line
        + "\ncupsctl --share-printers\n"));
    EXPECT_TRUE(
        shared->ends_with("\ni=0; until lpadmin -p 'HP' -o printer-is-shared=true; do i=$((i + 1)); [ $i -lt 15 ] "
                          "|| exit 1; sleep 1; done"));
    const auto unshared =
        core::cups_setup_script(core::PackageFamily::Apt, false, std::make_pair(std::string("HP"), false));
    EXPECT_EQ(unshared, "set -e\n" + service_line + "\nlpadmin -p 'HP' -o printer-is-shared=false");
    struct Case {
        const char* name;
        std::string address;
        bool made;
    };
    const Case cases[] = {
        {"canonical queue", "ipp://192.168.1.5:631/printers/HP_1", true},
        {"trailing slash", "ipp://192.168.1.5:631/printers/HP_1/", false},
        {"scheme in capitals", "IPP://192.168.1.5:631/printers/HP_1", false},
        {"port 632", "ipp://192.168.1.5:632/printers/HP_1", false},
        {"quote in the queue", "ipp://192.168.1.5:631/printers/HP'1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::cups_add_printer_script("HP_1", c.address).has_value(), c.made);
    }
    EXPECT_EQ(core::cups_add_printer_script("HP_1", "ipp://192.168.1.5:631/printers/HP_1"),
        "set -e\n" + service_line
            + "\nlpadmin -p 'HP_1' -E -v 'ipp://192.168.1.5:631/printers/HP_1' -m everywhere -o "
              "printer-is-shared=false");
}

TEST(CupsReaders, ToolOutputs)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(core::read_lpstat_printers("printer HP is idle.  enabled since Mon 01 Jan\n"
                                         "printer Old disabled since Mon 01 Jan -\n"
                                         "\treason unknown\n"
                                         "printer Busy now printing Busy-12.  enabled since x\n"
                                         "printer Odd\n"),
        (Pairs{{"HP", "idle"}, {"Old", "stopped"}, {"Busy", "printing"}}));
    EXPECT_EQ(core::read_lpstat_devices("device for Q: ipp://10.0.0.2:631/ipp/print\nother\n"),
        (Pairs{{"Q", "ipp://10.0.0.2:631/ipp/print"}}));
    EXPECT_EQ(core::read_cupsctl_share_printers("_debug_logging=0\n _share_printers=1\n"), true);
    EXPECT_EQ(core::read_cupsctl_share_printers("_share_printers=0"), false);
    EXPECT_EQ(core::read_cupsctl_share_printers(""), std::nullopt);
    EXPECT_EQ(core::read_lpstat_default("system default destination: HP\n"), "HP");
    EXPECT_EQ(core::read_lpstat_default("no system default destination\n"), std::nullopt);
    EXPECT_EQ(core::read_printer_is_shared_option("copies=1 printer-is-shared=TRUE x"), true);
    EXPECT_EQ(core::read_printer_is_shared_option("printer-is-shared=yes"), false);
    EXPECT_EQ(core::read_printer_is_shared_option("copies=1"), std::nullopt);
}

TEST(WindowsPrinters, AnswerAndNames)
{
    const auto answer = core::read_printers_answer(
        R"({"spooler":true,"printers":[{"name":"Microsoft Print to PDF","driver":"x"},{"name":"Fax","driver":"x"},)"
        R"({"name":"OfficeJet Fax","driver":"HP"},{"name":"Office","status":4,"offline":true},)"
        R"({"name":"Odd","status":2,"default":true,"shared":true}]})");
    ASSERT_EQ(answer.printers.size(), 3U);
    EXPECT_EQ(answer.printers[0].name, "OfficeJet Fax");
    EXPECT_EQ(answer.printers[1].state, "stopped");
    EXPECT_EQ(answer.printers[2].state, "unknown");
    EXPECT_TRUE(answer.printers[2].is_default);
    EXPECT_TRUE(answer.spooler_running);
    EXPECT_EQ(core::read_printers_answer(R"({"spooler":true,"printers":{"name":"One"}})").printers.size(), 1U);
    EXPECT_TRUE(core::read_printers_answer(R"({"spooler":true,"printers":null})").printers.empty());
    EXPECT_EQ(core::clean_printer_name("B\xC3\xBCro Drucker #2"), "B_ro_Drucker__2");
    EXPECT_EQ(core::clean_printer_name("###"), "___");
    EXPECT_EQ(core::clean_printer_name(""), "Printer");
    struct Case {
        const char* name;
        std::string printer;
        bool usable;
    };
    const Case cases[] = {
        {"plain", "Office Laser", true},
        {"double quote", "Office\" /x", false},
        {"line break", "Office\nLaser", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::is_usable_printer_name(c.printer), c.usable);
        if (!c.usable) {
            EXPECT_EQ(core::windows_print_test_page(c.printer), "That printer name cannot be used here.");
        }
    }
    EXPECT_EQ(core::windows_remove_printer("a\nb"), "That printer name cannot be used here.");
}

// net.exe pads its columns with spaces under a header; a share name may hold single spaces.
std::string net_view_row(const std::string& name, const std::string& type, const std::string& comment)
{
    return name + std::string(12 - name.size(), ' ') + type + std::string(16 - type.size(), ' ') + comment + "\r\n";
}

TEST(WindowsPrinters, NetViewPrinterShares)
{
    const std::string top = "Shared resources at \\\\10.0.0.9\r\n\r\nShare name  Type   Used as  Comment\r\n\r\n"
                            "-------------------------------------------------------------------------------\r\n";
    const std::string done = "The command completed successfully.\r\n\r\n";
    struct Case {
        const char* name;
        std::string output;
        std::vector<std::string> printers;
    };
    const Case cases[] = {
        {"print rows only, in order",
            top + net_view_row("Laser", "Print", "Office laser") + net_view_row("Users", "Disk", "")
                + net_view_row("Photo Jet", "PRINT", "") + net_view_row("print$", "Disk", "Printer Drivers") + done,
            {"Laser", "Photo Jet"}},
        {"names that could leave a quoted command are left out",
            top + net_view_row("Bad\"One", "Print", "") + net_view_row("a/b", "Print", "")
                + net_view_row("It's", "Print", "") + net_view_row("Fine", "Print", "") + done,
            {"Fine"}},
        {"a row without a name is no printer", top + net_view_row("", "Print", "nameless") + done, {}},
        {"no table", "System error 53 has occurred.\r\n\r\nThe network path was not found.\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_net_view_printers(c.output), c.printers);
    }
}

} // namespace

namespace
{

TEST(CupsScripts, ShareAllRunsWithTheFirewallStandIns)
{
    test::Standins standins;
    standins.add_program("systemctl");
    standins.add_program("cupsctl");
    standins.set_answer("ufw", {"Status: active\n", "", 0});
    standins.set_answer("firewall-cmd", {"", "", 252});
    const auto script = core::cups_share_all_script(core::PackageFamily::Apt, false);
    ASSERT_TRUE(script.has_value());
    const auto run = core::run_process(core::output_request("sh", {"-c", *script}));
    ASSERT_EQ(run.exit_code, 0);
    std::vector<std::string> comments;
    for (const auto& call : standins.calls("ufw")) {
        if (!call.arguments.empty() && call.arguments[0] == "allow")
            comments.push_back(call.arguments.back());
    }
    ASSERT_EQ(comments.size(), 6U);
    for (const auto& comment : comments)
        EXPECT_EQ(comment, "Zorvik Network Manager printing");
    ASSERT_EQ(standins.calls("cupsctl").size(), 1U);
    EXPECT_EQ(standins.calls("cupsctl")[0].arguments, std::vector<std::string>{"--share-printers"});
    EXPECT_EQ(standins.calls("firewall-cmd").size(), 1U);
}

} // namespace
