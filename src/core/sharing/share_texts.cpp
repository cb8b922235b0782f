#include "core/sharing/share_texts.h"

#include "core/text/hex_text.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace core
{

namespace
{

bool is_unreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

std::string scaled_text(std::uint64_t bytes, double unit, const char* format)
{
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, static_cast<double>(bytes) / unit);
    return buffer.data();
}

struct KindList {
    std::string_view kind;
    std::initializer_list<std::string_view> extensions;
};

const std::array<KindList, 7>& kind_lists()
{
    static const std::array<KindList, 7> lists{{
        {"video", {"ts", "mp4", "mkv", "avi", "mov", "wmv", "m4v", "mpg", "flv", "vob", "3gp", "webm", "mpeg", "m2ts"}},
        {"audio", {"mp3", "wav", "ogg", "oga", "m4a", "aac", "wma", "mid", "flac", "opus", "aiff", "midi"}},
        {"image", {"jpg", "png", "gif", "bmp", "svg", "tif", "ico", "raw", "cr2", "jpeg", "webp", "tiff", "heic"}},
        {"doc", {"pdf", "doc", "odt", "rtf", "ppt", "odp", "docx", "epub", "pptx", "pages"}},
        {"sheet", {"xls", "ods", "csv", "xlsx", "numbers"}},
        {"archive", {"7z", "gz", "xz", "zip", "rar", "tar", "bz2", "zst", "iso", "deb", "rpm", "img"}},
        {"text",
            {"c",
                "h",
                "md",
                "js",
                "py",
                "rs",
                "sh",
                "txt",
                "log",
                "xml",
                "htm",
                "css",
                "cpp",
                "ini",
                "yml",
                "srt",
                "sub",
                "nfo",
                "json",
                "html",
                "java",
                "conf",
                "yaml",
                "toml"}},
    }};
    return lists;
}

std::string percent_decode_piece(std::string_view piece)
{
    std::string bytes;
    bytes.reserve(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '%') {
            if (const auto value = hex_pair_value(piece, i + 1)) {
                bytes.push_back(static_cast<char>(*value));
                i += 2;
                continue;
            }
        }
        bytes.push_back(piece[i]);
    }
    return utf8_lossy(bytes);
}

} // namespace

std::string percent_encode(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

std::string size_text(std::uint64_t bytes)
{
    constexpr std::uint64_t kib = 1024;
    if (bytes < kib)
        return std::to_string(bytes) + " bytes";
    if (bytes < kib * kib)
        return scaled_text(bytes, 1024.0, "%.0f KB");
    if (bytes < kib * kib * kib)
        return scaled_text(bytes, 1024.0 * 1024.0, "%.1f MB");
    return scaled_text(bytes, 1024.0 * 1024.0 * 1024.0, "%.1f GB");
}

std::string file_kind_of_name(std::string_view name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return {};
    const std::string extension = ascii_lower(name.substr(dot + 1));
    for (const KindList& list : kind_lists()) {
        for (const std::string_view known : list.extensions) {
            if (known == extension)
                return std::string(list.kind);
        }
    }
    return {};
}

std::string_view strip_smb_scheme(std::string_view text)
{
    for (const std::string_view scheme : {std::string_view("smb://"), std::string_view("SMB://")}) {
        if (text.starts_with(scheme))
            return text.substr(scheme.size());
    }
    return text;
}

std::vector<std::string> address_parts(std::string_view text)
{
    constexpr std::string_view guillemet = "\xE2\x80\xBA"; // U+203A, the path bar's separator
    std::vector<std::string> parts;
    std::size_t start = 0;
    const auto take = [&](std::size_t end) {
        std::string part = percent_decode_piece(text.substr(start, end - start));
        if (!part.empty())
            parts.push_back(std::move(part));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '/' || text[i] == '\\') {
            take(i);
            start = ++i;
        } else if (text.substr(i, guillemet.size()) == guillemet) {
            take(i);
            i += guillemet.size();
            start = i;
        } else {
            ++i;
        }
    }
    take(text.size());
    return parts;
}

std::vector<std::string> printer_share_names(const std::vector<ShareListingRow>& rows)
{
    std::vector<std::string> names;
    for (const ShareListingRow& row : rows) {
        if (row.size() < 2 || !equals_ignore_ascii_case(row[1], "print"))
            continue;
        if (row[0].find_first_of("\"'/\\") != std::string::npos)
            continue;
        std::string name = trim_unicode(row[0]);
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

std::string printer_sharing_status_text(const PrintersAnswer& answer)
{
    if (!answer.software_present)
        return "The printing software (CUPS) is not on this computer. Press \"Set up printing\" and it will be "
               "installed.";
    if (!answer.spooler_running)
        return "The printing software is installed but not running. Press \"Set up printing\" to start it.";
    if (answer.printers.empty())
        return "The printing software is running, but no printer has been added to this computer yet. Add one in "
               "your system's printer settings, then look again.";
    const auto shared = std::count_if(answer.printers.begin(), answer.printers.end(), [](const LocalPrinter& p) {
        return p.sharing == PrinterSharing::Shared;
    });
    std::string tail;
    switch (answer.sharing) {
    case PrinterSharingState::On:
        tail = "Printer sharing is on.";
        break;
    case PrinterSharingState::Off:
        tail = shared > 0 ? "But printer sharing is switched off for this computer, so other computers cannot use "
                            "it yet. Press \"Share with network\" beside a printer to switch it on."
                          : "Printer sharing is off until you share one.";
        break;
    case PrinterSharingState::Undetermined:
        break;
    }
    const std::size_t count = answer.printers.size();
    return std::to_string(count) + (count == 1 ? " printer" : " printers") + " on this computer, "
        + std::to_string(shared) + " shared with your network. " + tail;
}

} // namespace core
