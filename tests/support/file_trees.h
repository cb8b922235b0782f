#pragma once

#include "core/sharing/share_work_folders.h"

#include <QCryptographicHash>
#include <QFile>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace test
{

/// Every file and folder below `folder` by its path there: a file with the SHA-256 of its bytes, a folder with "/".
inline std::map<std::string, std::string> tree_checksums(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> sums;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (it->is_directory()) {
            sums[name] = "/";
            continue;
        }
        QFile file(QString::fromStdString(it->path().string()));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        sums[name] = hash.result().toHex().toStdString();
    }
    return sums;
}

/// Every entry below `folder` by its path there, links not followed: a file with its bytes, a folder with "/",
/// anything else (a link, a pipe) with "|". A pipe is never read: it would wait for a writer.
inline std::map<std::string, std::string> entries_with_contents(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = fs::relative(it->path(), folder).string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_directory(status)) {
            entries[name] = "/";
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(it->path(), std::ios::binary);
            entries[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            entries[name] = "|";
        }
    }
    return entries;
}

/// Writes `text` to `path`, making its folders.
inline void write_text_file(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A file of `megabytes` MiB of varied bytes (so a cut-short copy never sums like the whole one).
inline void write_big_file(const std::filesystem::path& path, std::size_t megabytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    std::string block(1024 * 1024, '\0');
    for (std::size_t m = 0; m < megabytes; ++m) {
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>((i * 31 + m * 7) & 0xff);
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

/// Lets everyone change and remove everything below `folder` (a server's guest reaches it as another user).
inline void open_to_everyone(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(folder, fs::perms::all, error);
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        fs::permissions(it->path(), fs::perms::all, error);
}

/// The number of files at or below `folder` whose names do not start with `skipped_start` (none skipped when empty).
inline std::size_t file_count(const std::filesystem::path& folder, const std::string& skipped_start = {})
{
    namespace fs = std::filesystem;
    std::size_t count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind_error;
        const bool skipped = !skipped_start.empty() && it->path().filename().string().starts_with(skipped_start);
        count += it->is_regular_file(kind_error) && !skipped ? 1 : 0;
    }
    return count;
}

/// The work folders of process `id`: in the temporary folder (named "zorvik-" and the id) and in the work folder
/// beside the opened-files cache (named "zorvik-nm-" and the id).
inline std::vector<std::filesystem::path> work_folders_of(long id)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    const std::pair<fs::path, std::string> places[] = {
        {fs::temp_directory_path(), "zorvik-" + std::to_string(id) + "-"},
        {core::open_cache_folder().parent_path() / "work", "zorvik-nm-" + std::to_string(id) + "-"},
    };
    for (const auto& [folder, prefix] : places) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        }
    }
    return found;
}

/// Waits (at most `limit`) until `done` holds.
inline bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

/// The entries of `folder` that hold this program's temporary names, with their sizes.
inline std::vector<std::pair<std::string, std::uintmax_t>> parts_in(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, std::uintmax_t>> parts;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".zorvik-")) {
            std::error_code size_error;
            parts.emplace_back(name, entry.is_regular_file(size_error) ? entry.file_size(size_error) : 0);
        }
    }
    return parts;
}

inline std::string parts_text(const std::vector<std::pair<std::string, std::uintmax_t>>& parts)
{
    if (parts.empty())
        return "none";
    std::string text;
    for (const auto& [name, size] : parts)
        text += (text.empty() ? "" : ", ") + std::to_string(size / (1024 * 1024)) + " MiB part";
    return text;
}

} // namespace test
