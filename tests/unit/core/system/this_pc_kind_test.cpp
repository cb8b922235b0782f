#include "core/system/this_pc_kind.h"
#include "support/fixture_text.h"

#include <gtest/gtest.h>

namespace
{

using core::ThisPcInfo;

TEST(ClassifyThisPc, RulesInOrder)
{
    struct Case {
        const char* name;
        ThisPcInfo info;
        const char* expected;
    };
    const Case cases[] = {
        {"model VirtualBox", {"VirtualBox", "innotek GmbH", {}, 1, false}, "vm"},
        {"model Virtual Machine", {"Virtual Machine", "Microsoft Corporation", {}, 3, false}, "vm"},
        {"maker QEMU", {"Standard PC (Q35 + ICH9, 2009)", "QEMU", {}, 1, false}, "vm"},
        {"virtualization word", {"ThinkPad", "LENOVO", "kvm", 10, true}, "vm"},
        {"virtualization none", {"", "", "none", 10, false}, "laptop"},
        {"virtualization NONE", {"", "", " NONE ", {}, false}, "pc"},
        {"virtualization blank", {"", "", " ", {}, false}, "pc"},
        {"chassis 10 no battery", {"", "", {}, 10, false}, "laptop"},
        {"chassis 3 with battery", {"", "", {}, 3, true}, "pc"},
        {"chassis 23", {"", "", {}, 23, false}, "server"},
        {"chassis 1 with battery", {"", "", {}, 1, true}, "laptop"},
        {"chassis 1 without battery", {"", "", {}, 1, false}, "pc"},
        {"no chassis with battery", {"", "", {}, {}, true}, "laptop"},
        {"chassis 30 falls through", {"", "", {}, 30, false}, "pc"},
        {"chassis 37 falls through", {"", "", {}, 37, true}, "laptop"},
        {"empty info", {}, "pc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::classify_this_pc(c.info), c.expected);
    }
}

TEST(ThisPcInfoScript, ReadsTheQueryOutput)
{
    struct Case {
        const char* name;
        const char* output;
        bool readable;
        std::optional<std::uint64_t> chassis;
        bool battery;
        const char* model;
    };
    const Case cases[] = {
        {"typical", R"({"model":" XPS 13 ","maker":"Dell Inc.","chassis":[10],"battery":1})", true, 10, true, "XPS 13"},
        {"first whole number", R"({"chassis":[2,9],"battery":0})", true, 2, false, ""},
        {"skips non-numbers", R"({"chassis":["x",-1,3.5,8]})", true, 8, false, ""},
        {"single number", R"({"chassis":3})", true, 3, false, ""},
        {"empty list", R"({"chassis":[],"battery":"1"})", true, std::nullopt, false, ""},
        {"negative battery", R"({"battery":-2})", true, std::nullopt, false, ""},
        {"fraction battery", R"({"battery":1.5})", true, std::nullopt, false, ""},
        {"byte-order mark and blanks", "\xEF\xBB\xBF {\"model\":\"A\"} ", true, std::nullopt, false, "A"},
        {"blank before the mark", " \xEF\xBB\xBF{\"model\":\"A\"}", true, std::nullopt, false, "A"},
        {"model not a string", R"({"model":5})", true, std::nullopt, false, ""},
        {"not JSON", "Get-CimInstance : Access denied", false, std::nullopt, false, ""},
        {"empty", "", false, std::nullopt, false, ""},
        {"JSON array", "[1]", true, std::nullopt, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = core::this_pc_info_script(c.output);
        ASSERT_EQ(info.has_value(), c.readable);
        if (!info)
            continue;
        EXPECT_EQ(info->chassis, c.chassis);
        EXPECT_EQ(info->has_battery, c.battery);
        EXPECT_EQ(info->model, c.model);
        EXPECT_FALSE(info->virtualization);
    }
    EXPECT_EQ(core::this_pc_info_query_script(), test::fixture_text("snapshot/windows_kind_script.ps1"));
    EXPECT_EQ(core::this_pc_info_query_script().size(), 281u);
}

TEST(KnownComputerKind, OnlyTheFourWords)
{
    EXPECT_EQ(core::known_computer_kind(" laptop \t"), "laptop");
    EXPECT_EQ(core::known_computer_kind("vm"), "vm");
    EXPECT_EQ(core::known_computer_kind("server"), "server");
    EXPECT_EQ(core::known_computer_kind("pc"), "pc");
    EXPECT_FALSE(core::known_computer_kind("Laptop"));
    EXPECT_FALSE(core::known_computer_kind("desktop"));
    EXPECT_FALSE(core::known_computer_kind(""));
}

TEST(ThisPcKind, SetOnceAndTheJobStartsNothingAfterwards)
{
    // This process never sets the kind elsewhere, so the first set here wins.
    const std::string before = core::this_pc_kind();
    if (before.empty()) {
        EXPECT_TRUE(core::set_this_pc_kind("server"));
        EXPECT_EQ(core::this_pc_kind(), "server");
    }
    const std::string set = core::this_pc_kind();
    EXPECT_FALSE(core::set_this_pc_kind("laptop"));
    core::start_detached_helper_thread();
    EXPECT_EQ(core::this_pc_kind(), set);
}

} // namespace
