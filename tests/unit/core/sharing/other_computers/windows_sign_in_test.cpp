#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/other_computers/windows_sign_in.h"
#include "support/standins.h"

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

constexpr const char* refused_text = "The user name or password was not accepted. (For a Windows computer that signs "
                                     "in with a Microsoft account, use the account's email address and its password, "
                                     "not the PIN.)";

test::StandinAnswer result_code(const std::string& code)
{
    test::StandinAnswer answer;
    answer.out = code.empty() ? std::string("Exception calling WNetAddConnection2\n") : "QZX_RESULT=" + code + "\n";
    return answer;
}

// The sign-ins and connections are the process's own: every test starts and ends without any. Each test, and each
// case of a table, has its own stand-ins (one set at a time).
class WindowsSignIn : public testing::Test
{
protected:
    void SetUp() override
    {
        core::forget_windows_connections();
    }
    void TearDown() override
    {
        core::forget_windows_connections();
    }
};

TEST_F(WindowsSignIn, RefusalsAndTheComputersOwnAccount)
{
    struct Case {
        const char* name;
        std::string user;
        std::vector<std::string> codes; // per script run
        std::optional<std::string> outcome;
        std::vector<std::string> users_tried;
    };
    const Case cases[] = {
        {"accepted at once", "bob", {"0"}, std::nullopt, {"bob"}},
        {"bare name refused, then the computer's account accepted",
            "bob",
            {"1326", "0"},
            std::nullopt,
            {"bob", "10.0.0.5\\bob"}},
        {"bare name refused twice", "bob", {"86", "1326"}, refused_text, {"bob", "10.0.0.5\\bob"}},
        {"a domain name is tried once", "HOME\\bob", {"1326"}, refused_text, {"HOME\\bob"}},
        {"an email name is tried once", "bob@example.org", {"86"}, refused_text, {"bob@example.org"}},
        {"computer asleep",
            "bob",
            {"53"},
            "That computer did not answer. It may be asleep or have file sharing switched off. (Windows error 53)",
            {"bob"}},
        {"no answer from the script", "bob", {""}, "Windows could not sign in.", {"bob"}},
        {"a quote in the user name runs nothing",
            "bo\"b",
            {},
            "The user name has a character that cannot be used here.",
            {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::forget_windows_connections();
        test::Standins bench;
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            bench.set_answer_for_call("powershell.exe", static_cast<int>(i) + 1, result_code(c.codes[i]));
        EXPECT_EQ(core::sign_in_to_computer("10.0.0.5", {c.user, "secret"}), c.outcome);
        std::vector<std::string> tried;
        for (const auto& call : bench.calls("powershell.exe")) {
            tried.push_back(call.qzx_env.at("QZX_USER"));
            EXPECT_EQ(call.qzx_env.at("QZX_TARGET"), "\\\\10.0.0.5\\IPC$");
            EXPECT_EQ(call.qzx_env.at("QZX_PASS"), "secret");
            for (const auto& argument : call.arguments)
                EXPECT_EQ(argument.find("secret"), std::string::npos) << "the password travels only in the environment";
        }
        EXPECT_EQ(tried, c.users_tried);
    }
}

TEST_F(WindowsSignIn, SameSignInRunsNothingAndAChangedOneSignsOutFirst)
{
    test::Standins bench;
    bench.add_program("net.exe");
    bench.set_answer("powershell.exe", result_code("0"));
    ASSERT_EQ(core::sign_in_to_computer("10.0.0.5", {"bob", "one"}), std::nullopt);
    ASSERT_EQ(core::sign_in_to_computer("10.0.0.5", {"bob", "one"}), std::nullopt);
    EXPECT_EQ(bench.calls("powershell.exe").size(), 1u);
    ASSERT_EQ(core::connect_share("10.0.0.5", "Public", {"bob", "one"}), std::nullopt);

    test::StandinAnswer listing;
    listing.out = "OK           \\\\10.0.0.5\\Public   Microsoft Windows Network\n"
                  "OK           \\\\10.0.0.50\\Music   Microsoft Windows Network\n"
                  "             \\\\10.0.0.5\\IPC$     Microsoft Windows Network\n"
                  "             \\\\10.0.0.5\\public   Microsoft Windows Network\n";
    bench.set_answer("net.exe", listing);
    ASSERT_EQ(core::sign_in_to_computer("10.0.0.5", {"bob", "two"}), std::nullopt);
    std::vector<std::vector<std::string>> net_runs;
    for (const auto& call : bench.calls("net.exe"))
        net_runs.push_back(call.arguments);
    const std::vector<std::vector<std::string>> expected{{"use", "\\\\10.0.0.5\\IPC$", "/delete", "/y"},
        {"use"},
        {"use", "\\\\10.0.0.5\\Public", "/delete", "/y"},
        {"use", "\\\\10.0.0.5\\IPC$", "/delete", "/y"},
        {"use", "\\\\10.0.0.5\\IPC$", "/delete", "/y"},
        {"use", "\\\\10.0.0.5\\IPC$", "/delete", "/y"}};
    EXPECT_EQ(net_runs, expected);
    std::vector<std::string> users;
    for (const auto& call : bench.calls("powershell.exe"))
        users.push_back(call.qzx_env.at("QZX_USER"));
    EXPECT_EQ(users, (std::vector<std::string>{"bob", "bob", "bob"}));
    EXPECT_EQ(bench.calls("powershell.exe").back().qzx_env.at("QZX_PASS"), "two");
}

TEST_F(WindowsSignIn, ConnectingShares)
{
    struct Case {
        const char* name;
        std::string share_code;
        std::optional<std::string> outcome;
        bool remembered; // a second connect in another letter case runs nothing
    };
    const Case cases[] = {
        {"connected", "0", std::nullopt, true},
        {"already connected as someone else counts", "1219", std::nullopt, true},
        {"refused", "5", "That user name is not allowed to look inside this folder.", false},
        {"unconfirmed counts as connected", "", std::nullopt, false},
        {"odd code counts as connected", "1232", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::forget_windows_connections();
        test::Standins bench;
        bench.set_answer("powershell.exe", result_code("0"));
        bench.set_answer_for_call("powershell.exe", 2, result_code(c.share_code));
        EXPECT_EQ(core::connect_share("10.0.0.5", "Public", {"bob", "pw"}), c.outcome);
        (void)core::connect_share("10.0.0.5", "PUBLIC", {"bob", "pw"});
        const auto calls = bench.calls("powershell.exe");
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1].qzx_env.at("QZX_TARGET"), "\\\\10.0.0.5\\Public");
        EXPECT_EQ(calls.size(), c.remembered ? 2u : 3u);
    }
}

// A connection the script cannot confirm goes on, and the listing then says what really happened; a computer
// that does not answer the sign-in is not reported as refusing the user.
TEST_F(WindowsSignIn, ListingsShowTheirOwnFailure)
{
    const fs::path root = fs::temp_directory_path() / ("zorvik-unc-" + std::to_string(::getpid()));
    fs::create_directories(root / "10.0.0.5" / "Public" / "Inside");
    struct Cleanup {
        fs::path path;
        ~Cleanup()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } const cleanup{root};
    core::FileSystemShareOps ops(
        [&root](const std::string& address, const std::string& share) {
            return root / address / share;
        },
        core::JobControl{},
        core::connect_share);
    struct Case {
        const char* name;
        std::vector<std::string> codes;
        std::string address;
        std::optional<std::string> failure;
    };
    const Case cases[] = {
        {"unconfirmed connect, folder there", {"0", ""}, "10.0.0.5", std::nullopt},
        {"unconfirmed connect, nothing reachable",
            {"0", ""},
            "10.0.0.6",
            "That folder is no longer there, or the other computer no longer shares it."},
        {"computer does not answer the sign-in",
            {"53"},
            "10.0.0.6",
            "That computer did not answer. It may be asleep or have file sharing switched off. (Windows error 53)"},
        {"share refused", {"0", "5"}, "10.0.0.5", "That user name is not allowed to look inside this folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::forget_windows_connections();
        test::Standins bench;
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            bench.set_answer_for_call("powershell.exe", static_cast<int>(i) + 1, result_code(c.codes[i]));
        const auto listed = ops.list({c.address, "Public", {}, core::SignIn{"bob", "pw"}});
        if (c.failure) {
            EXPECT_EQ(listed.error, *c.failure);
        } else {
            ASSERT_TRUE(listed.ok()) << listed.error;
            ASSERT_EQ(listed.value->size(), 1u);
        }
    }
    // A name that cannot be used is refused before any sign-in runs.
    core::forget_windows_connections();
    const test::Standins bench;
    EXPECT_EQ(ops.list({"10.0.0.5", "Public", {"Inside", ".."}, core::SignIn{"b", "p"}}).error,
        "That folder name cannot be opened here.");
    EXPECT_TRUE(bench.calls("powershell.exe").empty());
}

} // namespace
