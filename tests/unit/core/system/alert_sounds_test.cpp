#include "core/system/alert_sounds.h"
#include "support/bench_skip.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <QProcess>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ScopedEnv;

std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t u32_at(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t u16_at(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

int sample_at(const std::string& wav, std::size_t i)
{
    return static_cast<std::int16_t>(u16_at(wav, 44 + 2 * i));
}

// A bench whose PATH holds only recording stand-ins, and whose cache folder is its own.
class SoundBench : public testing::Test
{
protected:
    void SetUp() override
    {
        m_cache = std::make_unique<ScopedEnv>("XDG_CACHE_HOME", (m_bench.folder() / "cache").string());
        m_path = std::make_unique<ScopedEnv>("PATH", (m_bench.folder() / "bin").string());
    }

    [[nodiscard]] fs::path sounds() const
    {
        return m_bench.folder() / "cache" / "zorvik-network-manager" / "sounds";
    }

    // The file names each call of `player` was asked to play.
    [[nodiscard]] std::vector<std::string> played(const std::string& player) const
    {
        std::vector<std::string> names;
        for (const auto& call : m_bench.calls(player))
            names.push_back(fs::path(call.arguments.back()).filename().string());
        return names;
    }

    test::Standins m_bench;
    std::unique_ptr<ScopedEnv> m_cache;
    std::unique_ptr<ScopedEnv> m_path;
    // Each test starts with sounds on and no quiet time.
    core::AlertSounds m_sounds;
};

TEST(SoundFiles, SizesHeaderAndSamples)
{
    struct Case {
        const char* name;
        std::vector<float> samples;
        std::size_t size;
        std::vector<std::pair<std::size_t, int>> anchors; // from a float32 model in numpy
    };
    const Case cases[] = {
        {"chime",
            core::new_device_chime_samples(),
            88244,
            {{0, 0},
                {1, 11},
                {100, -606},
                {263, 4863},
                {264, 3501},
                {1000, -1405},
                {17639, 2},
                {17640, 0},
                {17700, -2126},
                {30000, -649},
                {44099, 0}}},
        {"alarm",
            core::intruder_alarm_samples(),
            441044,
            {{0, 0},
                {1, 25},
                {264, -2063},
                {5000, -2688},
                {11024, -24},
                {11025, 0},
                {11100, 5169},
                {100000, 19701},
                {220499, -18}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wav = core::wav_file_bytes(c.samples);
        ASSERT_EQ(wav.size(), c.size);
        const std::uint32_t n = static_cast<std::uint32_t>(c.samples.size());
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(u32_at(wav, 4), 36 + 2 * n);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32_at(wav, 16), 16u);
        EXPECT_EQ(u16_at(wav, 20), 1u);
        EXPECT_EQ(u16_at(wav, 22), 1u);
        EXPECT_EQ(u32_at(wav, 24), 22050u);
        EXPECT_EQ(u32_at(wav, 28), 44100u);
        EXPECT_EQ(u16_at(wav, 32), 2u);
        EXPECT_EQ(u16_at(wav, 34), 16u);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(u32_at(wav, 40), 2 * n);
        for (const auto& [index, value] : c.anchors) {
            SCOPED_TRACE(index);
            EXPECT_NEAR(sample_at(wav, index), value, 1);
        }
    }
}

TEST(SoundFiles, EachPartFadesInFromZeroAndStaysUnderItsAmplitude)
{
    const auto chime = core::new_device_chime_samples();
    const auto alarm = core::intruder_alarm_samples();
    EXPECT_EQ(chime[0], 0.0f);
    EXPECT_EQ(chime[17640], 0.0f);
    for (std::size_t part = 0; part < 20; ++part)
        EXPECT_EQ(alarm[part * 11025], 0.0f) << part;
    for (const float s : chime)
        ASSERT_LE(std::abs(s), 0.35f);
    for (const float s : alarm)
        ASSERT_LE(std::abs(s), 0.7f);
}

TEST_F(SoundBench, WrittenFilesPlayInSox)
{
    const auto chime = core::write_sound_file(core::chime_file_name, core::new_device_chime_samples());
    const auto alarm = core::write_sound_file(core::alarm_file_name, core::intruder_alarm_samples());
    ASSERT_TRUE(chime && alarm);
    EXPECT_EQ(*chime, sounds() / "new-device-chime.wav");
    EXPECT_EQ(fs::file_size(*chime), 88244u);
    EXPECT_EQ(fs::file_size(*alarm), 441044u);
    if (!fs::exists("/usr/bin/sox"))
        SKIP_OR_FAIL_BENCH() << "sox is not installed, so the files were not checked by a player's reader";
    struct Case {
        fs::path file;
        const char* samples;
    };
    for (const auto& c : {Case{*chime, "00:00:02.00 = 44100 samples"}, Case{*alarm, "00:00:10.00 = 220500 samples"}}) {
        SCOPED_TRACE(c.file.string());
        QProcess sox;
        sox.start(QStringLiteral("/usr/bin/sox"), {QStringLiteral("--i"), QString::fromStdString(c.file.string())});
        ASSERT_TRUE(sox.waitForFinished(20000));
        EXPECT_EQ(sox.exitCode(), 0);
        const std::string info = sox.readAll().toStdString();
        EXPECT_NE(info.find("Channels       : 1"), std::string::npos) << info;
        EXPECT_NE(info.find("Sample Rate    : 22050"), std::string::npos) << info;
        EXPECT_NE(info.find("Precision      : 16-bit"), std::string::npos) << info;
        EXPECT_NE(info.find(c.samples), std::string::npos) << info;
        EXPECT_NE(info.find("Sample Encoding: 16-bit Signed Integer PCM"), std::string::npos) << info;
    }
}

TEST_F(SoundBench, FileOfTheRightLengthIsKeptOtherLengthsReplaced)
{
    const auto samples = core::new_device_chime_samples();
    fs::create_directories(sounds());
    const fs::path file = sounds() / "new-device-chime.wav";
    struct Case {
        const char* name;
        std::string existing;
        bool kept;
    };
    const Case cases[] = {{"right length kept", std::string(88244, 'k'), true},
        {"wrong length replaced", std::string(100, 'k'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.existing;
        EXPECT_EQ(core::write_sound_file(core::chime_file_name, samples), file);
        EXPECT_EQ(read_all(file) == c.existing, c.kept);
        if (!c.kept) {
            EXPECT_EQ(read_all(file), core::wav_file_bytes(samples));
        }
    }
}

TEST(SoundsCacheFolder, FollowsTheXdgRules)
{
    struct Case {
        const char* name;
        std::optional<std::string> cache_home;
        std::optional<std::string> home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"absolute XDG_CACHE_HOME", "/c", "/h", fs::path("/c/zorvik-network-manager/sounds")},
        {"relative XDG_CACHE_HOME ignored", "rel", "/h", fs::path("/h/.cache/zorvik-network-manager/sounds")},
        {"neither set", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv cache("XDG_CACHE_HOME", c.cache_home);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(core::sounds_cache_folder(), c.expected);
    }
    ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(core::write_sound_file(core::chime_file_name, {0.0f}), std::nullopt);
}

TEST_F(SoundBench, PlayersAreTriedInOrderAndTheFirstThatStartsPlays)
{
    struct Case {
        const char* name;
        std::vector<std::string> installed;
        std::string used;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"paplay first", {"paplay", "aplay", "ffplay"}, "paplay", {}},
        {"pw-play next", {"pw-play", "play"}, "pw-play", {}},
        {"aplay quietly", {"aplay", "ffplay"}, "aplay", {"-q"}},
        {"sox play quietly", {"play", "ffplay"}, "play", {"-q"}},
        {"ffplay last", {"ffplay"}, "ffplay", {"-nodisp", "-autoexit", "-loglevel", "quiet"}},
    };
    const fs::path file = m_bench.folder() / "a file.wav";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        ScopedEnv path("PATH", (bench.folder() / "bin").string());
        for (const auto& player : c.installed)
            bench.add_program(player);
        core::play_sound_file(file);
        ASSERT_TRUE(bench.wait_for_finished_calls(c.used, 1));
        std::vector<std::string> expected = c.options;
        expected.push_back(file.string());
        EXPECT_EQ(bench.calls(c.used).at(0).arguments, expected);
        core::join_alert_threads();
        for (const auto& player : c.installed) {
            if (player != c.used) {
                EXPECT_TRUE(bench.calls(player).empty()) << player;
            }
        }
    }
}

// The sample network writes nothing: its sounds reach the player on standard input, and the cache folder stays
// as it was. The alarm still keeps other sounds away.
TEST_F(SoundBench, SoundsKeptInMemoryReachThePlayerOnItsInput)
{
    struct Case {
        const char* name;
        std::vector<std::string> installed;
        std::string used;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"paplay reads its input without arguments", {"paplay", "aplay"}, "paplay", {}},
        {"pw-play is told to", {"pw-play", "play"}, "pw-play", {"-"}},
        {"aplay reads its input quietly", {"aplay"}, "aplay", {"-q"}},
        {"sox play is told the kind", {"play", "ffplay"}, "play", {"-q", "-t", "wav", "-"}},
        {"ffplay last", {"ffplay"}, "ffplay", {"-nodisp", "-autoexit", "-loglevel", "quiet", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        ScopedEnv path("PATH", (bench.folder() / "bin").string());
        for (const auto& player : c.installed)
            bench.add_program(player);
        core::AlertSounds sounds;
        sounds.keep_sounds_in_memory();
        sounds.play_new_device_chime();
        ASSERT_TRUE(bench.wait_for_finished_calls(c.used, 1));
        core::join_alert_threads();
        const auto call = bench.calls(c.used).at(0);
        EXPECT_EQ(call.arguments, c.arguments);
        EXPECT_EQ(call.input, core::wav_file_bytes(core::new_device_chime_samples()));
        for (const auto& player : c.installed) {
            if (player != c.used) {
                EXPECT_TRUE(bench.calls(player).empty()) << player;
            }
        }
    }

    m_bench.add_program("paplay");
    m_sounds.keep_sounds_in_memory();
    const std::uint64_t t = core::sound_clock_ms() + 1'000'000;
    m_sounds.play_intruder_alarm_at(t);
    m_sounds.play_new_device_chime_at(t + 3000);
    ASSERT_TRUE(m_bench.wait_for_finished_calls("paplay", 1));
    core::join_alert_threads();
    ASSERT_EQ(m_bench.calls("paplay").size(), 1U) << "the chime during the alarm is skipped";
    EXPECT_EQ(m_bench.calls("paplay")[0].input, core::wav_file_bytes(core::intruder_alarm_samples()));
    EXPECT_FALSE(fs::exists(m_bench.folder() / "cache")) << "nothing was written";
}

TEST_F(SoundBench, NoPlayerIsSilent)
{
    // PATH holds no player: every start fails, and the sound ends quietly.
    m_sounds.play_new_device_chime();
    core::join_alert_threads();
    EXPECT_TRUE(fs::exists(sounds() / "new-device-chime.wav"));

    // A player installed afterwards is used by the next sound: the first one left no quiet time behind.
    m_bench.add_program("aplay");
    m_sounds.play_new_device_chime();
    ASSERT_TRUE(m_bench.wait_for_finished_calls("aplay", 1));
    EXPECT_EQ(played("aplay"), std::vector<std::string>{"new-device-chime.wav"});
}

TEST_F(SoundBench, ChimeDuringAnAlarmIsSkipped)
{
    m_bench.add_program("paplay");
    const std::uint64_t t = core::sound_clock_ms() + 1'000'000;
    struct Step {
        const char* name;
        bool alarm;
        std::uint64_t at;
        std::vector<std::string> played_so_far;
    };
    const Step steps[] = {
        {"alarm plays", true, t, {"intruder-alarm.wav"}},
        {"chime 3 s after the alarm is skipped", false, t + 3000, {"intruder-alarm.wav"}},
        {"second alarm 10.4 s after is skipped", true, t + 10400, {"intruder-alarm.wav"}},
        {"chime 11 s after plays", false, t + 11000, {"intruder-alarm.wav", "new-device-chime.wav"}},
        {"next chime 1 s later plays too",
            false,
            t + 12000,
            {"intruder-alarm.wav", "new-device-chime.wav", "new-device-chime.wav"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.alarm)
            m_sounds.play_intruder_alarm_at(s.at);
        else
            m_sounds.play_new_device_chime_at(s.at);
        ASSERT_TRUE(m_bench.wait_for_finished_calls("paplay", s.played_so_far.size()));
        core::join_alert_threads(); // a sound that was not skipped has been played by now
        EXPECT_EQ(played("paplay"), s.played_so_far);
    }
}

TEST_F(SoundBench, SoundsOffPlayNothing)
{
    m_bench.add_program("paplay");
    m_sounds.set_enabled(false);
    m_sounds.play_intruder_alarm();
    m_sounds.play_new_device_chime();
    core::join_alert_threads();
    EXPECT_TRUE(m_bench.calls("paplay").empty());
    EXPECT_FALSE(fs::exists(sounds()));
}

TEST(AlertSoundsMarker, CarriesTheSwitchToTheNextRun)
{
    const fs::path folder = fs::temp_directory_path() / ("zorvik-marker-" + std::to_string(::getpid())) / "data";
    const fs::path marker = folder / "alert-sounds-off";
    fs::remove_all(folder.parent_path());

    core::AlertSounds sounds;
    sounds.load_marker(std::nullopt);
    sounds.set_enabled(false);
    EXPECT_FALSE(sounds.enabled());
    EXPECT_FALSE(fs::exists(folder)) << "no data folder known: nothing written";

    sounds.load_marker(folder);
    EXPECT_TRUE(sounds.enabled()) << "no marker: sounds on";
    sounds.set_enabled(false);
    EXPECT_FALSE(sounds.enabled());
    EXPECT_EQ(read_all(marker), "off\n");

    core::AlertSounds next_run;
    EXPECT_TRUE(next_run.enabled());
    next_run.load_marker(folder);
    EXPECT_FALSE(next_run.enabled()) << "marker read at the next start";

    next_run.set_enabled(true);
    EXPECT_TRUE(next_run.enabled());
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(folder.parent_path());
}

TEST(ShowToast, RunsTheToastScriptWithTitleAndTextAsValues)
{
    test::Standins bench;
    const std::string text = "Unknown <device> & \"friends\" joined 'Home'";
    const core::AlertSounds sounds;
    sounds.show_toast(text);
    ASSERT_TRUE(bench.wait_for_finished_calls("powershell.exe", 1));
    const auto call = bench.calls("powershell.exe").at(0);
    EXPECT_EQ(call.script, std::string(core::toast_script));
    EXPECT_EQ(call.qzx_env,
        (std::map<std::string, std::string>{{"QZX_TEXT", text}, {"QZX_TITLE", "Zorvik Network Manager"}}));
    EXPECT_EQ(call.script->find(text), std::string::npos) << "values never enter the script text";
}

TEST(ShowToast, WithoutPowershellTheSinkShowsIt)
{
    test::Standins bench;
    ScopedEnv path("PATH", (bench.folder() / "bin").string());
    std::mutex lock;
    std::condition_variable shown;
    std::optional<std::pair<std::string, std::string>> got;
    core::AlertSounds sounds;
    sounds.set_notification_sink([&](const std::string& title, const std::string& text) {
        std::lock_guard guard(lock);
        got = {title, text};
        shown.notify_all();
    });
    sounds.show_toast("New device: Phone");
    std::unique_lock guard(lock);
    EXPECT_TRUE(shown.wait_for(guard, 10s, [&] {
        return got.has_value();
    }));
    EXPECT_EQ(got, (std::pair<std::string, std::string>{"Zorvik Network Manager", "New device: Phone"}));
    guard.unlock();
    sounds.set_notification_sink({});
}

} // namespace
