#include "core/sharing/smbclient/smbclient_put_run.h"

#include "core/sharing/smbclient/smbclient_command_runner.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace core
{

namespace
{

/// How often an upload's count looks at what waits in smbclient's connection: about as often as the Transfers row
/// is drawn.
constexpr std::chrono::milliseconds taken_look_period{500};

constexpr const char* cannot_read_text = "That file could not be read.";

} // namespace

SmbclientPutRun::SmbclientPutRun(const std::vector<FileToSend>& files,
    const std::vector<std::size_t>& indices,
    std::int64_t process_id,
    std::vector<std::uint64_t>& sizes,
    std::vector<Result<Done>>& results,
    const BatchProgress& report)
    : m_files(files)
    , m_indices(indices)
    , m_sizes(sizes)
    , m_results(results)
    , m_report(report)
    , m_opened(indices.size())
    , m_reader(process_id)
    , m_taken_look(taken_look_period)
{
    // Before the first command nothing of this batch waits in the connection: what went before was answered.
    if (const std::optional<ChildIo> io = m_reader > 0 ? child_io(m_reader) : std::nullopt)
        m_before = io->written;
}

Result<SmbclientCommand> SmbclientPutRun::command(std::size_t item)
{
    const FileToSend& file = m_files[m_indices[item]];
    // Opened first: smbclient makes the file on the other computer before it opens the local one, and tells a local
    // file it could not open with no status, so one this user may not read would leave an empty file there and words
    // that blame the other computer; and it would wait on a pipe for ever.
    OpenLocalFile& opened = m_opened[item];
    opened = OpenLocalFile::open(file.source);
    switch (opened.read()) {
    case LocalRead::Readable:
        break;
    case LocalRead::Gone:
        return failed<SmbclientCommand>(local_file_gone_text, Failure::local_gone);
    case LocalRead::Refused:
        return failed<SmbclientCommand>(cannot_read_text, Failure::refused);
    }
    m_sizes[item] = opened.state().size;
    // The local name never enters a command: the open file's own name, of digits only, stands for it.
    return {SmbclientCommand{"put " + opened.shared_name() + " " + smbclient_quoted(file.name), "putting file"}, {}};
}

void SmbclientPutRun::watch(std::size_t item, std::int64_t process_id)
{
    const auto now = std::chrono::steady_clock::now();
    // A file that came due counts from a look of now: the last one may be from before the file ahead of it was
    // answered, and would give this file some of that one's bytes.
    const bool next_file = process_id != m_reader || item != m_current;
    const std::uint64_t taken =
        next_file ? m_taken_look.look_now(process_id, now) : m_taken_look.bytes(process_id, now);
    if (process_id != m_reader) {
        m_reader = process_id;
        m_current = item;
        m_before = 0;
    } else if (item != m_current) {
        m_current = item;
        m_before = taken;
    }
    if (m_report)
        m_report(m_indices[item], std::min(m_sizes[item], taken > m_before ? taken - m_before : 0));
}

void SmbclientPutRun::answered(std::size_t item, const Result<std::string>& answer)
{
    const std::size_t index = m_indices[item];
    m_results[index] = smbclient_command_outcome(answer);
    // A file written to while it went is of no one moment of it, however whole it arrived.
    if (m_results[index].ok() && m_opened[item].changed())
        m_results[index] = failed<Done>(local_file_changed_text, Failure::changed);
    m_opened[item] = {};
    if (m_report)
        m_report(index, answer.ok() ? m_sizes[item] : 0);
}

} // namespace core
