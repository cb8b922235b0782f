#include "core/system/powershell.h"

#include "core/text/unicode_text.h"

#include <cstdint>

namespace core
{

std::string encode_powershell_command(std::string_view script)
{
    std::string bytes;
    for (const char32_t c : decode_utf8(utf8_lossy(script))) {
        const auto put = [&](char16_t unit) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        };
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            put(static_cast<char16_t>(0xD800 + (v >> 10)));
            put(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            put(static_cast<char16_t>(c));
        }
    }
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        encoded.push_back(alphabet[(group >> 18) & 0x3F]);
        encoded.push_back(alphabet[(group >> 12) & 0x3F]);
        encoded.push_back(left > 1 ? alphabet[(group >> 6) & 0x3F] : '=');
        encoded.push_back(left > 2 ? alphabet[group & 0x3F] : '=');
    }
    return encoded;
}

std::string powershell_quote(std::string_view text)
{
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        quoted.push_back(c);
        if (c == '\'') {
            quoted.push_back('\'');
            continue;
        }
        // PowerShell also ends a single-quoted string at U+2018..U+201B (UTF-8 E2 80 98..9B); doubled, each stays
        // a plain character of the text.
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size()
            && static_cast<unsigned char>(text[i + 1]) == 0x80 && static_cast<unsigned char>(text[i + 2]) >= 0x98
            && static_cast<unsigned char>(text[i + 2]) <= 0x9B) {
            const std::string_view mark = text.substr(i, 3);
            quoted.append(mark.substr(1));
            quoted.append(mark);
            i += 2;
        }
    }
    quoted.push_back('\'');
    return quoted;
}

std::vector<std::string> powershell_arguments(const std::string& script)
{
    return {"-NoProfile",
        "-NonInteractive",
        "-ExecutionPolicy",
        "Bypass",
        "-EncodedCommand",
        encode_powershell_command(script)};
}

std::optional<std::string> run_powershell(const std::string& script)
{
    return run_process(output_request("powershell.exe", powershell_arguments(script))).output_on_success();
}

std::optional<CapturedOutput> run_powershell_with_env(const std::string& script,
    const std::vector<EnvironmentEntry>& environment,
    std::chrono::nanoseconds limit)
{
    ProcessRequest request;
    request.program = "powershell.exe";
    request.arguments = powershell_arguments(script);
    request.environment = environment;
    request.limit = limit;
    const ProcessResult run = run_process(request);
    if (!run.started)
        return std::nullopt;
    return CapturedOutput{utf8_lossy(run.out) + utf8_lossy(run.err), run.succeeded()};
}

} // namespace core
