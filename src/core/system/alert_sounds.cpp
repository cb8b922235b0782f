#include "core/system/alert_sounds.h"

#include "core/store/atomic_file.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/system/thread_set.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::uint64_t alarm_quiet_ms = 10500;
constexpr int fade_samples = 264;
constexpr std::string_view program_title = "Zorvik Network Manager";
constexpr std::chrono::seconds toast_limit{20};

struct Tone {
    int length;
    float w1;
    float w2;
    float decay; // 0: none
    float amplitude;
};

void append_part(std::vector<float>& samples, const Tone& tone)
{
    for (int i = 0; i < tone.length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sound_sample_rate);
        float envelope = tone.decay != 0.0f ? std::exp(-tone.decay * t) : 1.0f;
        if (i < fade_samples)
            envelope *= static_cast<float>(i) / static_cast<float>(fade_samples);
        if (tone.length - i < fade_samples)
            envelope *= static_cast<float>(tone.length - i) / static_cast<float>(fade_samples);
        samples.push_back((std::sin(t * tone.w2) * 0.25f + std::sin(t * tone.w1)) * envelope * tone.amplitude / 1.25f);
    }
}

void put_u32(std::string& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void put_u16_le(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

/// The player and notification threads; the program joins them on exit, so none outlives it.
ThreadSet& alert_threads()
{
    // Never destroyed: threads that end after the last join are left to the process's end.
    static ThreadSet* const held = new ThreadSet;
    return *held;
}

template <class Work>
void start_tracked(Work work)
{
    // A thread the system refuses only costs this one sound or notification.
    (void)alert_threads().start([work = std::move(work)]() mutable {
        try {
            work();
        } catch (...) {
            // A failed sound or notification is dropped silently.
        }
    });
}

std::optional<fs::path> absolute_env_folder(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value || !fs::path(value).is_absolute())
        return std::nullopt;
    return fs::path(value);
}

} // namespace

const std::string_view toast_script =
    "[Windows.UI.Notifications.ToastNotificationManager, Windows.UI.Notifications, ContentType = WindowsRuntime] | "
    "Out-Null; [Windows.Data.Xml.Dom.XmlDocument, Windows.Data.Xml.Dom.XmlDocument, ContentType = WindowsRuntime] "
    "| Out-Null; $x=New-Object Windows.Data.Xml.Dom.XmlDocument; $x.LoadXml('<toast><visual><binding "
    "template=\"ToastGeneric\"><text></text><text></text></binding></visual></toast>'); "
    "$t=$x.GetElementsByTagName('text'); $t.Item(0).AppendChild($x.CreateTextNode($env:QZX_TITLE)) | Out-Null; "
    "$t.Item(1).AppendChild($x.CreateTextNode($env:QZX_TEXT)) | Out-Null; $id='ZorvikNetworkManager'; "
    "$k='HKCU:\\Software\\Classes\\AppUserModelId\\ZorvikNetworkManager'; if (-not (Test-Path -LiteralPath $k)) { "
    "New-Item -Path $k -Force | Out-Null; New-ItemProperty -Path $k -Name DisplayName -Value 'Zorvik Network "
    "Manager' -PropertyType String -Force | Out-Null }; "
    "[Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier($id).Show([Windows.UI."
    "Notifications.ToastNotification]::new($x))";

std::uint64_t sound_clock_ms()
{
    static std::mutex lock;
    static std::optional<std::chrono::steady_clock::time_point> base;
    const auto now = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point start;
    {
        std::lock_guard guard(lock);
        if (!base)
            base = now;
        start = *base;
    }
    const auto since = now > start ? now - start : std::chrono::steady_clock::duration::zero();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::optional<fs::path> sounds_cache_folder()
{
    std::optional<fs::path> cache = absolute_env_folder("XDG_CACHE_HOME");
    if (!cache) {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return std::nullopt;
        cache = fs::path(home) / ".cache";
    }
    return *cache / "zorvik-network-manager" / "sounds";
}

std::vector<float> new_device_chime_samples()
{
    std::vector<float> samples;
    samples.reserve(44100);
    append_part(samples, {17640, 4926.0176f, 9852.035f, 3.2f, 0.35f});
    append_part(samples, {26460, 6575.3535f, 13150.707f, 3.0f, 0.35f});
    return samples;
}

std::vector<float> intruder_alarm_samples()
{
    std::vector<float> samples;
    samples.reserve(220500);
    for (int part = 0; part < 20; ++part) {
        const float frequency = part % 2 == 0 ? 880.0f : 660.0f;
        append_part(samples, {11025, frequency * 6.2831855f, frequency * 12.566371f, 0.0f, 0.7f});
    }
    return samples;
}

std::string wav_file_bytes(const std::vector<float>& samples)
{
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + data_size);
    bytes += "RIFF";
    put_u32(bytes, 36 + data_size);
    bytes += "WAVEfmt ";
    put_u32(bytes, 16);
    put_u16_le(bytes, 1);
    put_u16_le(bytes, 1);
    put_u32(bytes, static_cast<std::uint32_t>(sound_sample_rate));
    put_u32(bytes, static_cast<std::uint32_t>(sound_sample_rate) * 2);
    put_u16_le(bytes, 2);
    put_u16_le(bytes, 16);
    bytes += "data";
    put_u32(bytes, data_size);
    for (const float sample : samples) {
        const float scaled = std::clamp(std::clamp(sample, -1.0f, 1.0f) * 32000.0f, -32768.0f, 32767.0f);
        put_u16_le(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
    }
    return bytes;
}

std::optional<fs::path> write_sound_file(std::string_view name, const std::vector<float>& samples)
{
    const auto folder = sounds_cache_folder();
    if (!folder)
        return std::nullopt;
    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (ec)
        return std::nullopt;
    const std::string bytes = wav_file_bytes(samples);
    const fs::path path = *folder / name;
    const auto existing = fs::file_size(path, ec);
    if (!ec && existing == bytes.size())
        return path;
    if (write_file_atomically(path, bytes))
        return std::nullopt;
    return path;
}

void play_sound_file(const fs::path& path)
{
    start_tracked([file = path.string()] {
        const std::vector<std::vector<std::string>> players{
            {"paplay"},
            {"pw-play"},
            {"aplay", "-q"},
            {"play", "-q"},
            {"ffplay", "-nodisp", "-autoexit", "-loglevel", "quiet"},
        };
        for (auto command : players) {
            const std::string program = command.front();
            command.erase(command.begin());
            command.push_back(file);
            if (run_process(silent_request(program, command)).started)
                return;
        }
    });
}

std::vector<std::vector<std::string>> sound_players_from_input()
{
    return {
        {"paplay"},
        {"pw-play", "-"},
        {"aplay", "-q"},
        {"play", "-q", "-t", "wav", "-"},
        {"ffplay", "-nodisp", "-autoexit", "-loglevel", "quiet", "-"},
    };
}

void play_sound_bytes(std::string bytes)
{
    start_tracked([bytes = std::move(bytes)] {
        for (const auto& command : sound_players_from_input()) {
            ProcessRequest request = silent_request(command.front(), {command.begin() + 1, command.end()});
            request.input = bytes;
            if (run_process(request).started)
                return;
        }
    });
}

struct AlertSounds::SinkSlot {
    std::mutex lock;
    NotificationSink sink;
};

AlertSounds::AlertSounds()
    : m_sink(std::make_shared<SinkSlot>())
{
}

void AlertSounds::play_new_device_chime()
{
    play_new_device_chime_at(sound_clock_ms());
}

void AlertSounds::play_intruder_alarm()
{
    play_intruder_alarm_at(sound_clock_ms());
}

void AlertSounds::play_new_device_chime_at(std::uint64_t clock_ms)
{
    if (!m_on.load() || clock_ms < m_quiet_until.load())
        return;
    (void)play_synthesised(chime_file_name, new_device_chime_samples());
}

void AlertSounds::play_intruder_alarm_at(std::uint64_t clock_ms)
{
    if (!m_on.load() || clock_ms < m_quiet_until.load())
        return;
    if (play_synthesised(alarm_file_name, intruder_alarm_samples()))
        m_quiet_until.store(clock_ms + alarm_quiet_ms);
}

bool AlertSounds::play_synthesised(std::string_view name, const std::vector<float>& samples) const
{
    if (m_in_memory.load()) {
        play_sound_bytes(wav_file_bytes(samples));
        return true;
    }
    const auto path = write_sound_file(name, samples);
    if (path)
        play_sound_file(*path);
    return path.has_value();
}

void AlertSounds::keep_sounds_in_memory()
{
    m_in_memory.store(true);
}

void AlertSounds::set_enabled(bool on)
{
    m_on.store(on);
    std::lock_guard guard(m_folder_lock);
    if (!m_data_folder)
        return;
    const fs::path marker = *m_data_folder / alert_sounds_marker_name;
    std::error_code ec;
    if (on) {
        fs::remove(marker, ec);
    } else {
        fs::create_directories(*m_data_folder, ec);
        std::ofstream(marker, std::ios::binary | std::ios::trunc) << "off\n";
    }
}

void AlertSounds::load_marker(const std::optional<fs::path>& data_folder)
{
    if (data_folder) {
        std::error_code ec;
        (void)fs::status(*data_folder / alert_sounds_marker_name, ec);
        m_on.store(static_cast<bool>(ec));
    }
    std::lock_guard guard(m_folder_lock);
    m_data_folder = data_folder;
}

void AlertSounds::set_notification_sink(NotificationSink sink)
{
    std::lock_guard guard(m_sink->lock);
    m_sink->sink = std::move(sink);
}

void join_alert_threads()
{
    alert_threads().join_all();
}

void AlertSounds::show_toast(const std::string& text) const
{
    start_tracked([text, holder = m_sink] {
        const std::string title(program_title);
        const auto shown =
            run_powershell_with_env(std::string(toast_script), {{"QZX_TITLE", title}, {"QZX_TEXT", text}}, toast_limit);
        if (shown)
            return;
        NotificationSink sink;
        {
            std::lock_guard guard(holder->lock);
            sink = holder->sink;
        }
        if (sink)
            sink(title, text);
    });
}

} // namespace core
