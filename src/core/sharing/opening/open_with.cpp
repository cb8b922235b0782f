#include "core/sharing/opening/open_with.h"

#include "core/sharing/share_texts.h"
#include "core/sharing/transfers/transfer_process.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

/// Desktop entry files are small; anything larger is not one.
constexpr std::uintmax_t entry_size_limit = 1024 * 1024;

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

bool is_true(std::string_view value)
{
    return value.size() == 4 && std::tolower(static_cast<unsigned char>(value[0])) == 't'
        && std::tolower(static_cast<unsigned char>(value[1])) == 'r'
        && std::tolower(static_cast<unsigned char>(value[2])) == 'u'
        && std::tolower(static_cast<unsigned char>(value[3])) == 'e';
}

bool has_part(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool fits_kind(std::string_view type, std::string_view kind)
{
    if (kind == "doc")
        return type == "application/pdf" || has_part(type, "opendocument.text") || has_part(type, "msword")
            || has_part(type, "wordprocessing") || has_part(type, "epub") || has_part(type, "presentation");
    if (kind == "text")
        return type.starts_with("text/");
    if (kind == "video" || kind == "audio" || kind == "image")
        return type.starts_with(std::string(kind) + "/");
    if (kind == "sheet")
        return has_part(type, "spreadsheet") || has_part(type, "excel") || type == "text/csv";
    if (kind == "archive")
        return has_part(type, "zip") || has_part(type, "archive") || has_part(type, "x-tar")
            || has_part(type, "compressed");
    return false;
}

void add_folder(std::vector<fs::path>& folders, const fs::path& data_folder)
{
    const fs::path applications = data_folder / "applications";
    if (std::find(folders.begin(), folders.end(), applications) == folders.end())
        folders.push_back(applications);
}

std::optional<std::string> read_small_text(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > entry_size_limit || error)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<fs::path> desktop_entry_folders()
{
    std::vector<fs::path> folders;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::vector<fs::path> system;
    std::stringstream parts(list);
    for (std::string part; std::getline(parts, part, ':');) {
        if (!part.empty() && fs::path(part).is_absolute())
            system.emplace_back(part);
    }
    // XDG_DATA_DIRS lists the most important first; read it last.
    for (auto it = system.rbegin(); it != system.rend(); ++it)
        add_folder(folders, *it);
    add_folder(folders, "/var/lib/flatpak/exports/share");
    const char* home = std::getenv("HOME");
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && fs::path(data_home).is_absolute())
        add_folder(folders, data_home);
    else if (home && *home)
        add_folder(folders, fs::path(home) / ".local" / "share");
    if (home && *home)
        add_folder(folders, fs::path(home) / ".local" / "share" / "flatpak" / "exports" / "share");
    return folders;
}

std::optional<DesktopProgram> parse_desktop_entry(std::string_view text)
{
    DesktopProgram program;
    bool in_entry = false;
    bool have_name = false;
    bool have_exec = false;
    bool application = false;
    bool hidden = false;
    bool terminal = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = trim(line);
        if (line.starts_with("[")) {
            in_entry = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!in_entry || equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = trim(line.substr(equals + 1));
        if (key == "Name" && !have_name) {
            program.name = utf8_lossy(value);
            have_name = true;
        } else if (key == "Exec") {
            program.exec = std::string(value);
            have_exec = true;
        } else if (key == "Type") {
            application = value == "Application";
        } else if (key == "MimeType") {
            program.mime_types.clear();
            std::string_view rest = value;
            while (!rest.empty()) {
                const auto semicolon = rest.find(';');
                const std::string_view part = trim(rest.substr(0, semicolon));
                if (!part.empty())
                    program.mime_types.emplace_back(part);
                rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
            }
        } else if (key == "Terminal") {
            terminal = is_true(value);
        } else if (key == "NoDisplay" || key == "Hidden") {
            hidden = hidden || is_true(value);
        }
    }
    const bool takes_a_file = has_part(program.exec, "%f") || has_part(program.exec, "%F")
        || has_part(program.exec, "%u") || has_part(program.exec, "%U");
    if (program.name.empty() || !have_exec || !application || hidden || terminal || !takes_a_file)
        return std::nullopt;
    return program;
}

std::optional<std::string> default_program_id(std::string_view mime_type)
{
    // Only a plain type reaches the command line.
    const auto slash = mime_type.find('/');
    const bool plain = slash != std::string_view::npos && slash > 0 && slash + 1 < mime_type.size()
        && mime_type.size() <= 255 && std::all_of(mime_type.begin(), mime_type.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c))
                   || std::string_view("/.+-_").find(c) != std::string_view::npos;
           });
    if (!plain || mime_type.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const auto run =
        run_with_time_limit("xdg-mime", {"query", "default", std::string(mime_type)}, std::chrono::seconds(5));
    if (!run || !run->success)
        return std::nullopt;
    const std::string_view id = trim(run->output);
    if (id.empty() || !id.ends_with(".desktop") || id.find_first_of("/\n") != std::string_view::npos)
        return std::nullopt;
    return std::string(id);
}

ProgramChoice choose_open_program(std::string_view name, std::string_view mime_type)
{
    std::vector<DesktopProgram> taken;
    for (const fs::path& folder : desktop_entry_folders()) {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error)
            continue;
        std::vector<fs::path> files;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error)
                break;
            if (it->path().extension() == ".desktop")
                files.push_back(it->path());
        }
        // The listing order of a folder is the file system's; a fixed order keeps the first "Name" rule stable.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const auto text = read_small_text(file);
            if (!text)
                continue;
            auto program = parse_desktop_entry(*text);
            if (!program)
                continue;
            program->id = file.filename().string();
            auto same = std::find_if(taken.begin(), taken.end(), [&program](const DesktopProgram& earlier) {
                return earlier.name == program->name;
            });
            if (same != taken.end())
                *same = std::move(*program);
            else
                taken.push_back(std::move(*program));
        }
    }
    const std::string kind = file_kind_of_name(name);
    std::vector<DesktopProgram> suggested;
    std::vector<DesktopProgram> others;
    for (DesktopProgram& program : taken) {
        const bool fits = std::any_of(program.mime_types.begin(),
            program.mime_types.end(),
            [&kind, mime_type](const std::string& type) {
                return (!kind.empty() && fits_kind(type, kind)) || (!mime_type.empty() && type == mime_type);
            });
        (fits ? suggested : others).push_back(std::move(program));
    }
    const auto by_name = [](const DesktopProgram& a, const DesktopProgram& b) {
        return unicode_lower(a.name) < unicode_lower(b.name);
    };
    std::stable_sort(suggested.begin(), suggested.end(), by_name);
    std::stable_sort(others.begin(), others.end(), by_name);
    if (const auto default_id = mime_type.empty() ? std::nullopt : default_program_id(mime_type)) {
        const auto chosen = std::find_if(suggested.begin(), suggested.end(), [&default_id](const DesktopProgram& p) {
            return p.id == *default_id;
        });
        if (chosen != suggested.end())
            std::rotate(suggested.begin(), chosen, chosen + 1);
    }
    ProgramChoice choice;
    choice.suggested = suggested.size();
    choice.programs = std::move(suggested);
    choice.programs.insert(choice.programs.end(), others.begin(), others.end());
    return choice;
}

std::vector<std::string> exec_command_words(std::string_view exec, const std::string& path)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool in_word = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (quoted && c == '\\') {
            if (i + 1 < exec.size())
                word += exec[++i];
            in_word = true;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(std::move(word));

    std::vector<std::string> result;
    for (const std::string& raw : words) {
        std::string done;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '%') {
                done += raw[i];
                continue;
            }
            if (i + 1 >= raw.size())
                break;
            const char code = raw[++i];
            if (code == 'f' || code == 'F' || code == 'u' || code == 'U')
                done += path;
            else if (code == '%')
                done += '%';
        }
        if (!done.empty())
            result.push_back(std::move(done));
    }
    return result;
}

} // namespace core
