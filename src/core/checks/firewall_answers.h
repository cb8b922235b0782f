#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace core
{

namespace firewall_answers
{

/// The remembered answer to the Link-port question (firewall.json); both none: never settled.
struct Record {
    std::optional<std::string> answer; ///< "opened" or "declined"
    std::optional<std::string> kind; ///< "ufw", "firewalld" or "Windows Firewall"; none after "declined"

    bool operator==(const Record&) const = default;
};

} // namespace firewall_answers

/// firewall.json inside `folder`.
[[nodiscard]] std::filesystem::path firewall_answers_path(const std::filesystem::path& folder);

/// The stored answer; the empty record when the file is missing, unreadable or damaged. Never fails.
[[nodiscard]] firewall_answers::Record firewall_answers_load(const std::filesystem::path& path);

/// The pretty JSON text of the answer.
[[nodiscard]] std::string firewall_answers_to_json(const firewall_answers::Record& record);

/// Writes firewall.json through write_file_atomically; a failure is dropped. Blocking.
void firewall_answers_save(const firewall_answers::Record& record, const std::filesystem::path& path);

/// The name of a firewall kind number: 0 "ufw", 1 "firewalld", 2 "Windows Firewall"; empty for others.
[[nodiscard]] std::string firewall_kind_name(std::uint32_t kind);

} // namespace core
