#include "core/system/clipboard_files.h"

#include "core/system/powershell.h"
#include "core/text/unicode_text.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace core
{

namespace
{

constexpr std::chrono::seconds write_limit{15};

const std::string read_script = "Add-Type -AssemblyName System.Windows.Forms\n"
                                "$data = [System.Windows.Forms.Clipboard]::GetDataObject()\n"
                                "$files = @()\n"
                                "$cut = $false\n"
                                "if ($data -and $data.GetDataPresent([System.Windows.Forms.DataFormats]::FileDrop)) {\n"
                                "  $files = @($data.GetData([System.Windows.Forms.DataFormats]::FileDrop))\n"
                                "  $effect = $data.GetData('Preferred DropEffect')\n"
                                "  if ($effect -is [System.IO.MemoryStream]) {\n"
                                "    $first = $effect.ReadByte()\n"
                                "    if ($first -ge 0 -and ($first -band 2)) { $cut = $true }\n"
                                "  }\n"
                                "}\n"
                                "@{ files = $files; cut = $cut } | ConvertTo-Json -Compress\n";

const std::string write_script =
    "Add-Type -AssemblyName System.Windows.Forms\n"
    "$list = New-Object System.Collections.Specialized.StringCollection\n"
    "foreach ($line in ($env:QZX_PATHS -split \"`n\")) { if ($line -ne '') { [void]$list.Add($line) } }\n"
    "$data = New-Object System.Windows.Forms.DataObject\n"
    "$data.SetFileDropList($list)\n"
    "if ($env:QZX_CUT -eq '1') { $effect = [byte[]](2,0,0,0) } else { $effect = [byte[]](5,0,0,0) }\n"
    "$data.SetData('Preferred DropEffect', (New-Object System.IO.MemoryStream(,$effect)))\n"
    "[System.Windows.Forms.Clipboard]::SetDataObject($data, $true)\n"
    "exit 0\n";

bool looks_like_windows_path(const std::string& text)
{
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\')
        return true;
    const char drive = text.empty() ? '\0' : text[0];
    return text.size() >= 3 && ((drive >= 'a' && drive <= 'z') || (drive >= 'A' && drive <= 'Z')) && text[1] == ':'
        && text[2] == '\\';
}

} // namespace

ClipboardFiles parse_clipboard_files(std::string_view output)
{
    static constexpr std::string_view bom = "\xEF\xBB\xBF";
    while (output.starts_with(bom))
        output.remove_prefix(bom.size());
    ClipboardFiles result;
    const nlohmann::json value = nlohmann::json::parse(output, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return result;
    std::vector<std::string> candidates;
    if (const auto files = value.find("files"); files != value.end()) {
        if (files->is_array()) {
            for (const auto& item : *files) {
                if (item.is_string())
                    candidates.push_back(item.get<std::string>());
            }
        } else if (files->is_string()) {
            candidates.push_back(files->get<std::string>());
        }
    }
    for (auto& candidate : candidates) {
        if (!looks_like_windows_path(candidate))
            continue;
        if (result.files.size() < clipboard_files_limit)
            result.files.push_back(std::move(candidate));
        else
            result.past_limit.push_back(std::move(candidate));
    }
    const auto cut = value.find("cut");
    result.cut = cut != value.end() && cut->is_boolean() && cut->get<bool>();
    return result;
}

ClipboardFiles clipboard_read_files()
{
    const auto output = run_powershell(read_script);
    if (!output)
        return {};
    return parse_clipboard_files(*output);
}

std::optional<std::string> clipboard_write_files(const std::vector<std::filesystem::path>& paths, bool cut)
{
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0)
            joined += "\n";
        joined += utf8_lossy(paths[i].string());
    }
    const auto run = run_powershell_with_env(write_script,
        {{"QZX_PATHS", joined}, {"QZX_CUT", cut ? "1" : "0"}},
        std::chrono::duration_cast<std::chrono::nanoseconds>(write_limit));
    if (!run || !run->succeeded)
        return "The Windows clipboard could not be written.";
    return std::nullopt;
}

void clipboard_clear()
{
    (void)run_powershell("Add-Type -AssemblyName System.Windows.Forms; [System.Windows.Forms.Clipboard]::Clear()");
}

} // namespace core
