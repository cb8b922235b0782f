#include "core/store/settings_file.h"

#include "core/store/atomic_file.h"
#include "core/store/damaged_file.h"
#include "core/store/file_read.h"
#include "core/store/json_record.h"

namespace core
{

namespace
{

void read_settings(RecordReader& reader, Settings& out)
{
    reader.flag("probe", out.probe);
    reader.flag("external_ip", out.external_ip);
    reader.text("theme", out.theme);
    reader.flag("bright_eye", out.bright_eye);
    reader.text("pad", out.pad);
    reader.text("folder", out.folder);
    reader.text("buttons", out.buttons);
    reader.text("main_buttons", out.main_buttons);
    reader.number_u32("look_version", out.look_version);
    reader.text("map_bg", out.map_bg);
    reader.flag("stars_anim", out.stars_anim);
    reader.flag("show_offline", out.show_offline);
    reader.flag("admin_prompted", out.admin_prompted);
}

void write_settings(PrettyWriter& writer, const Settings& in)
{
    writer.flag_field("probe", in.probe);
    writer.flag_field("external_ip", in.external_ip);
    writer.text_field("theme", in.theme);
    writer.flag_field("bright_eye", in.bright_eye);
    writer.text_field("pad", in.pad);
    writer.text_field("folder", in.folder);
    writer.text_field("buttons", in.buttons);
    writer.text_field("main_buttons", in.main_buttons);
    writer.number_field("look_version", in.look_version);
    writer.text_field("map_bg", in.map_bg);
    writer.flag_field("stars_anim", in.stars_anim);
    writer.flag_field("show_offline", in.show_offline);
    writer.flag_field("admin_prompted", in.admin_prompted);
}

} // namespace

std::filesystem::path settings_path(const std::filesystem::path& folder)
{
    return folder / "settings.json";
}

Settings default_look_settings()
{
    Settings settings;
    settings.look_version = current_look_version;
    return settings;
}

Settings settings_load(const std::filesystem::path& path)
{
    Settings settings = default_look_settings();
    if (auto bytes = read_file_bytes(path); bytes.value) {
        if (auto read = read_record<Settings>(*bytes.value, read_settings); read.value)
            settings = std::move(*read.value);
    }
    // Files from before the current looks take the new colour choices once.
    if (settings.look_version < current_look_version) {
        settings.theme = "green";
        settings.pad = "silver";
        settings.folder = "yellow";
        settings.buttons = "pastel";
        settings.main_buttons = "pastel";
        settings.look_version = current_look_version;
    }
    return settings;
}

std::string settings_to_json(const Settings& settings)
{
    return write_record(settings, write_settings);
}

namespace
{

// A file that is there but does not read as settings is kept as ".bad" before it is replaced; when it cannot be
// moved aside it is not replaced at all.
bool ready_to_replace(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    if (!error) {
        if (auto bytes = read_file_bytes(path); bytes.value && read_record<Settings>(*bytes.value, read_settings).value)
            return true;
    }
    return move_damaged_aside(path).has_value();
}

} // namespace

void settings_save(const Settings& settings, const std::filesystem::path& path)
{
    if (!ready_to_replace(path))
        return;
    [[maybe_unused]] const auto ignored = write_file_atomically(path, settings_to_json(settings));
}

} // namespace core
