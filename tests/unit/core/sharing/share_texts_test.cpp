#include "core/sharing/share_texts.h"

#include <gtest/gtest.h>

namespace
{

TEST(PercentEncode, KeepsUnreservedBytesOnly)
{
    struct Case {
        const char* name;
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"space", "My Music", "My%20Music"},
        {"unreserved marks stay", "a-b.c_d~e", "a-b.c_d~e"},
        {"non-ASCII letter is each byte", "\xC3\xA9", "%C3%A9"},
        {"path and query characters", "a/b?c&d%", "a%2Fb%3Fc%26d%25"},
        {"control character and NUL", std::string("a\x01\0b", 4), "a%01%00b"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::percent_encode(c.text), c.encoded);
    }
}

TEST(SizeText, UnitsAndRounding)
{
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 KB"},
        {1536, "2 KB"}, // a tie goes to the even digit
        {2560, "2 KB"},
        {1048575, "1024 KB"},
        {1048576, "1.0 MB"},
        {2621440, "2.5 MB"},
        {1073741824, "1.0 GB"},
        {UINT64_MAX, "17179869184.0 GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(core::size_text(c.bytes), c.text);
    }
}

TEST(FileKind, ByTheLastExtension)
{
    struct Case {
        const char* name;
        const char* kind;
    };
    const Case cases[] = {
        {"archive.tar.gz", "archive"},
        {"photo.JPG", "image"},
        {"film.m2ts", "video"},
        {"notes.", ""},
        {"README", ""},
        {".profile", ""},
        {"song.FLAC", "audio"},
        {"table.numbers", "sheet"},
        {"main.cpp", "text"},
        {"x.unknown", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::file_kind_of_name(c.name), c.kind);
    }
}

TEST(AddressParts, SplitsDecodesAndDropsEmptyParts)
{
    struct Case {
        const char* name;
        std::string typed;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"lower-case scheme", "smb://192.168.1.5/Music/Live", {"192.168.1.5", "Music", "Live"}},
        {"upper-case scheme", "SMB://host/share", {"host", "share"}},
        {"mixed-case scheme stays", "Smb://host", {"Smb:", "host"}},
        {"percent 20 is a space", "host/My%20Music", {"host", "My Music"}},
        {"two separators give no empty part", "host//share", {"host", "share"}},
        {"backslash separates", "\\\\host\\share\\dir", {"host", "share", "dir"}},
        {"path bar separator", "Shares \xE2\x80\xBA host \xE2\x80\xBA dir", {"Shares ", " host ", " dir"}},
        {"lone percent stays", "host/100%", {"host", "100%"}},
        {"percent with one digit stays", "host/a%2", {"host", "a%2"}},
        {"percent with non-hex stays", "host/%zz", {"host", "%zz"}},
        {"invalid UTF-8 is replaced", "host/%FF", {"host", "\xEF\xBF\xBD"}},
        {"encoded slash stays inside its part", "host/a%2Fb", {"host", "a/b"}},
        {"only separators", "///\\", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::address_parts(core::strip_smb_scheme(c.typed)), c.parts);
    }
}

TEST(ShareListing, PrinterShares)
{
    const std::vector<core::ShareListingRow> rows{
        {"Laser", "Print", "office"},
        {"  Photo Jet ", "PRINT"},
        {"Bob's printer", "print"},
        {"Quote\"d", "print"},
        {"a/b", "print"},
        {"a\\b", "print"},
        {"  ", "print"},
        {"print"},
        {},
        {"IPC$", "IPC"},
        {"ADMIN$", "Disk"},
        {"Music", "Disk", "songs"},
    };
    EXPECT_EQ(core::printer_share_names(rows), (std::vector<std::string>{"Laser", "Photo Jet"}));
}

TEST(PrinterSharingStatus, SentenceByTheAnswer)
{
    using core::PrinterSharing;
    using core::PrinterSharingState;
    const std::vector<core::LocalPrinter> one_shared{{"A", "idle", true, PrinterSharing::Shared}};
    const std::vector<core::LocalPrinter> two_unshared{{"A", "idle", false, PrinterSharing::NotShared},
        {"B", "stopped", false, PrinterSharing::Unknown}};
    struct Case {
        const char* name;
        core::PrintersAnswer answer;
        std::string text;
    };
    const Case cases[] = {
        {"no software",
            {one_shared, false, true, PrinterSharingState::On},
            "The printing software (CUPS) is not on this computer. Press \"Set up printing\" and it will be "
            "installed."},
        {"not running",
            {one_shared, true, false, PrinterSharingState::On},
            "The printing software is installed but not running. Press \"Set up printing\" to start it."},
        {"no printers",
            {{}, true, true, PrinterSharingState::On},
            "The printing software is running, but no printer has been added to this computer yet. Add one in your "
            "system's printer settings, then look again."},
        {"one printer, sharing on",
            {one_shared, true, true, PrinterSharingState::On},
            "1 printer on this computer, 1 shared with your network. Printer sharing is on."},
        {"undetermined ends with a space",
            {one_shared, true, true, PrinterSharingState::Undetermined},
            "1 printer on this computer, 1 shared with your network. "},
        {"off with a shared printer",
            {one_shared, true, true, PrinterSharingState::Off},
            "1 printer on this computer, 1 shared with your network. But printer sharing is switched off for this "
            "computer, so other computers cannot use it yet. Press \"Share with network\" beside a printer to switch "
            "it on."},
        {"off with none shared",
            {two_unshared, true, true, PrinterSharingState::Off},
            "2 printers on this computer, 0 shared with your network. Printer sharing is off until you share one."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::printer_sharing_status_text(c.answer), c.text);
    }
}

} // namespace
