#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

inline constexpr std::string_view alert_sounds_marker_name = "alert-sounds-off";
inline constexpr std::string_view chime_file_name = "new-device-chime.wav";
inline constexpr std::string_view alarm_file_name = "intruder-alarm.wav";
inline constexpr int sound_sample_rate = 22050;

/// The toast script; the title and text arrive in QZX_TITLE and QZX_TEXT and enter the toast only as text nodes.
extern const std::string_view toast_script;

/// Milliseconds on the monotonic sound clock, counted from its first reading in this process. Thread-safe.
[[nodiscard]] std::uint64_t sound_clock_ms();

/// "zorvik-network-manager/sounds" in XDG_CACHE_HOME (absolute only), else in ~/.cache; none without either.
[[nodiscard]] std::optional<std::filesystem::path> sounds_cache_folder();

/// The new-device chime: 44100 samples of two notes. Pure.
[[nodiscard]] std::vector<float> new_device_chime_samples();
/// The intruder alarm: 220500 samples of alternating tones. Pure.
[[nodiscard]] std::vector<float> intruder_alarm_samples();
/// A mono 16-bit 22050 Hz RIFF WAVE file of the samples. Pure.
[[nodiscard]] std::string wav_file_bytes(const std::vector<float>& samples);

/// Writes the samples as `name` in the sounds folder unless a file of the same length is there; its path, or none.
[[nodiscard]] std::optional<std::filesystem::path> write_sound_file(std::string_view name,
    const std::vector<float>& samples);

/// Plays a file with the first player that starts, on a thread of its own; silent when none starts.
void play_sound_file(const std::filesystem::path& path);

/// The players tried in order for a sound handed over on standard input, each with its arguments. Pure.
[[nodiscard]] std::vector<std::vector<std::string>> sound_players_from_input();

/// Plays a WAVE file's bytes, handed to the first player that starts on its standard input, on a thread of its
/// own; nothing is written. Silent when none starts.
void play_sound_bytes(std::string bytes);

/// Where a notification goes when PowerShell cannot start (the Linux desktop): the tray icon's message. Called on a
/// worker thread; the receiver moves it to the UI thread. An empty function removes it.
using NotificationSink = std::function<void(const std::string& title, const std::string& text)>;

/// The alert sounds of one application: the user's switch (on at start), the quiet time after an alarm, the data
/// folder that carries the switch to the next run and where notifications go. Thread-safe.
class AlertSounds
{
public:
    AlertSounds();
    AlertSounds(const AlertSounds&) = delete;
    AlertSounds& operator=(const AlertSounds&) = delete;

    [[nodiscard]] bool enabled() const
    {
        return m_on.load();
    }

    /// Switches alert sounds; with a known data folder the "alert-sounds-off" marker carries the choice to the next
    /// run.
    void set_enabled(bool on);
    /// Reads the marker once at start and remembers the data folder (none: sounds stay on, no marker is written).
    void load_marker(const std::optional<std::filesystem::path>& data_folder);
    /// The sample network writes nothing: its sounds go to the player from memory instead of from the cache folder.
    void keep_sounds_in_memory();

    /// The chime, unless sounds are off or an alarm is still sounding.
    void play_new_device_chime();
    /// The alarm, unless sounds are off or an alarm is still sounding; keeps other sounds away for 10.5 s.
    void play_intruder_alarm();
    /// The same at a given sound-clock reading (the seam for tests of the quiet time).
    void play_new_device_chime_at(std::uint64_t clock_ms);
    void play_intruder_alarm_at(std::uint64_t clock_ms);

    void set_notification_sink(NotificationSink sink);
    /// Shows a desktop notification on a thread of its own; failures are dropped silently. The thread keeps the sink
    /// holder alive, not this object.
    void show_toast(const std::string& text) const;

private:
    struct SinkSlot;

    /// Plays a sound made from samples; false when it could not be handed to a player (no file could be written).
    bool play_synthesised(std::string_view name, const std::vector<float>& samples) const;

    std::atomic<bool> m_on{true};
    std::atomic<bool> m_in_memory{false};
    std::atomic<std::uint64_t> m_quiet_until{0};
    mutable std::mutex m_folder_lock;
    std::optional<std::filesystem::path> m_data_folder;
    std::shared_ptr<SinkSlot> m_sink;
};

/// Waits for every sound and notification thread started so far (a playing sound to its end). Blocking; called
/// on exit, not from those threads.
void join_alert_threads();

} // namespace core
