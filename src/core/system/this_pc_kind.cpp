#include "core/system/this_pc_kind.h"

#include "core/common/platform.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/text/unicode_text.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

namespace core
{

namespace
{

using json = nlohmann::json;

std::optional<std::uint64_t> whole_number(const json& value)
{
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>();
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n < 0 ? std::nullopt : std::optional<std::uint64_t>(static_cast<std::uint64_t>(n));
    }
    return std::nullopt;
}

std::string json_text(const json& root, const char* key)
{
    const auto found = root.is_object() ? root.find(key) : root.end();
    if (!root.is_object() || found == root.end() || !found->is_string())
        return {};
    return trim_unicode(found->get_ref<const std::string&>());
}

std::string read_sys_text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return trim_unicode(text);
}

std::optional<std::uint32_t> read_chassis_number(const std::string& text)
{
    std::string_view digits = text;
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xffffffffu)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::uint32_t> linux_chassis_type()
{
    return read_chassis_number(read_sys_text("/sys/class/dmi/id/chassis_type"));
}

bool linux_has_battery()
{
    std::error_code error;
    std::filesystem::directory_iterator it("/sys/class/power_supply", error);
    if (error)
        return false;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error)
            return false;
        if (it->path().filename().string().starts_with("BAT"))
            return true;
    }
    return false;
}

namespace
{

ThisPcInfo query_linux_info()
{
    ThisPcInfo info;
    info.model = read_sys_text("/sys/class/dmi/id/product_name");
    info.maker = read_sys_text("/sys/class/dmi/id/sys_vendor");
    info.chassis = linux_chassis_type();
    info.has_battery = linux_has_battery();
    // systemd-detect-virt prints "none" and exits with 1 on bare metal; a missing program leaves the word unset.
    if (const auto word = run_process(output_request("systemd-detect-virt", {})).output_on_success())
        info.virtualization = trim_unicode(*word);
    return info;
}

struct KindWord {
    std::mutex lock;
    std::string word;
};

// Never destroyed: the thread that learns the kind may still write it while the program ends.
KindWord& kind_holder()
{
    static KindWord* const held = new KindWord;
    return *held;
}

std::atomic<bool> kind_set{false};

} // namespace

const std::string& this_pc_info_query_script()
{
    static const std::string script =
        "$cs=Get-CimInstance Win32_ComputerSystem; $en=Get-CimInstance Win32_SystemEnclosure; "
        "$b=@(Get-CimInstance Win32_Battery -ErrorAction SilentlyContinue).Count; "
        "[pscustomobject]@{model=$cs.Model;maker=$cs.Manufacturer;chassis=@($en.ChassisTypes);battery=$b} | "
        "ConvertTo-Json -Compress";
    return script;
}

std::optional<ThisPcInfo> this_pc_info_script(std::string_view output)
{
    std::string text = trim_unicode(output);
    std::string_view rest = text;
    while (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    const json root = json::parse(rest.begin(), rest.end(), nullptr, false);
    if (root.is_discarded())
        return std::nullopt;
    ThisPcInfo info;
    if (root.is_object()) {
        if (const auto chassis = root.find("chassis"); chassis != root.end()) {
            if (chassis->is_array()) {
                for (const auto& item : *chassis) {
                    if (const auto n = whole_number(item)) {
                        info.chassis = n;
                        break;
                    }
                }
            } else {
                info.chassis = whole_number(*chassis);
            }
        }
        if (const auto battery = root.find("battery"); battery != root.end()) {
            const auto n = whole_number(*battery);
            info.has_battery = n && *n > 0;
        }
    }
    info.model = json_text(root, "model");
    info.maker = json_text(root, "maker");
    return info;
}

ThisPcInfo query_this_pc_info()
{
    if constexpr (on_windows) {
        const auto output = run_powershell(this_pc_info_query_script());
        if (!output)
            return {};
        return this_pc_info_script(*output).value_or(ThisPcInfo{});
    } else {
        return query_linux_info();
    }
}

std::string classify_this_pc(const ThisPcInfo& info)
{
    if (info.virtualization) {
        const std::string word = trim_unicode(*info.virtualization);
        if (!word.empty() && !equals_ignore_ascii_case(word, "none"))
            return "vm";
    }
    const std::string joined = unicode_lower(info.model + " " + info.maker);
    static constexpr std::array<std::string_view, 9> vm_words =
        {"virtualbox", "vmware", "kvm", "qemu", "virtual machine", "bochs", "hyper-v", "parallels", "hvm domu"};
    for (const auto word : vm_words)
        if (joined.find(word) != std::string::npos)
            return "vm";
    if (info.chassis) {
        switch (*info.chassis) {
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 13:
        case 15:
        case 24:
        case 35:
        case 36:
            return "pc";
        case 8:
        case 9:
        case 10:
        case 14:
        case 31:
        case 32:
            return "laptop";
        case 17:
        case 23:
        case 25:
        case 28:
            return "server";
        default:
            break;
        }
    }
    return info.has_battery ? "laptop" : "pc";
}

std::optional<std::string> known_computer_kind(std::string_view text)
{
    const std::string word = trim_unicode(text);
    if (word == "vm" || word == "laptop" || word == "server" || word == "pc")
        return word;
    return std::nullopt;
}

bool set_this_pc_kind(const std::string& kind)
{
    KindWord& held = kind_holder();
    std::lock_guard lock(held.lock);
    if (kind_set.load())
        return false;
    held.word = kind;
    kind_set.store(true);
    return true;
}

std::string this_pc_kind()
{
    if (!kind_set.load())
        return {};
    KindWord& held = kind_holder();
    std::lock_guard lock(held.lock);
    return held.word;
}

void start_detached_helper_thread()
{
    // One job at a time: starts in quick succession would otherwise each run the same probes.
    static std::atomic<bool> running{false};
    if (kind_set.load() || running.exchange(true))
        return;
    try {
        // Not waited for: it only runs read-only probes and writes the never-destroyed kind word.
        std::thread([] {
            set_this_pc_kind(classify_this_pc(query_this_pc_info()));
            running.store(false);
        }).detach();
    } catch (const std::system_error&) {
        running.store(false);
        // Carry on without the kind rather than stop the program; a later start may try again.
        std::fputs("failed to spawn thread\n", stderr);
    }
}

} // namespace core
