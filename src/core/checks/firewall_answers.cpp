#include "core/checks/firewall_answers.h"

#include "core/store/atomic_file.h"
#include "core/store/damaged_file.h"
#include "core/store/file_read.h"
#include "core/store/json_record.h"

#include <filesystem>
#include <system_error>

namespace core
{

namespace
{

void read_answer(RecordReader& reader, firewall_answers::Record& out)
{
    reader.choice("answer", out.answer, {"opened", "declined"});
    reader.optional_text("kind", out.kind);
}

void write_answer(PrettyWriter& writer, const firewall_answers::Record& in)
{
    writer.optional_text_field("answer", in.answer);
    writer.optional_text_field("kind", in.kind);
}

} // namespace

std::filesystem::path firewall_answers_path(const std::filesystem::path& folder)
{
    return folder / "firewall.json";
}

firewall_answers::Record firewall_answers_load(const std::filesystem::path& path)
{
    auto bytes = read_file_bytes(path);
    if (!bytes.value)
        return {};
    auto read = read_record<firewall_answers::Record>(*bytes.value, read_answer);
    return read.value ? std::move(*read.value) : firewall_answers::Record{};
}

std::string firewall_answers_to_json(const firewall_answers::Record& record)
{
    return write_record(record, write_answer);
}

void firewall_answers_save(const firewall_answers::Record& record, const std::filesystem::path& path)
{
    // A file that is there but does not read as answers is kept as ".bad" before it is replaced; when it cannot be
    // moved aside it is not replaced at all.
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) {
        auto bytes = read_file_bytes(path);
        const bool usable = bytes.value && read_record<firewall_answers::Record>(*bytes.value, read_answer).value;
        if (!usable && !move_damaged_aside(path))
            return;
    }
    [[maybe_unused]] const auto ignored = write_file_atomically(path, firewall_answers_to_json(record));
}

std::string firewall_kind_name(std::uint32_t kind)
{
    switch (kind) {
    case 0:
        return "ufw";
    case 1:
        return "firewalld";
    case 2:
        return "Windows Firewall";
    default:
        return {};
    }
}

} // namespace core
