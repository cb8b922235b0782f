#pragma once

#include "core/common/result.h"
#include "core/sharing/local_reads.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/smbclient/smbclient_shared_batch.h"
#include "core/system/child_io.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core
{

/// The files of an upload batch that one conversation takes, sent by its smbclient, whose process id is `process_id`
/// (0 where each command starts its own). Item k is the file `indices[k]` of `files`. Each local file is opened as
/// its command comes due, while smbclient sends the files before it, and stays open till its answer: smbclient reads
/// that open file, and a look at it again then tells whether it was written to, which refuses it. Its size when
/// opened goes to `sizes` and its outcome to `results`, both at the item's own place, which no other run shares.
/// What it reports of a file is what the other computer took of it from this run's smbclient, never more; `report`
/// must be safe to call from the run's thread.
class SmbclientPutRun final : public SmbclientItemRun
{
public:
    SmbclientPutRun(const std::vector<FileToSend>& files,
        const std::vector<std::size_t>& indices,
        std::int64_t process_id,
        std::vector<std::uint64_t>& sizes,
        std::vector<Result<Done>>& results,
        const BatchProgress& report);

    [[nodiscard]] Result<SmbclientCommand> command(std::size_t item) override;
    void watch(std::size_t item, std::int64_t process_id) override;
    void answered(std::size_t item, const Result<std::string>& answer) override;

private:
    const std::vector<FileToSend>& m_files;
    const std::vector<std::size_t>& m_indices;
    std::vector<std::uint64_t>& m_sizes;
    std::vector<Result<Done>>& m_results;
    const BatchProgress& m_report;
    std::vector<OpenLocalFile> m_opened;
    /// What smbclient sent so far is its whole life's: a file's is what went on top since its command began, in a
    /// conversation that sends file after file, and all of it in a run of one command.
    std::size_t m_current = 0;
    std::int64_t m_reader = 0;
    /// What smbclient sent that the other computer took: its writes less what still waits in its connection, not
    /// what it read of the file ahead of sending it.
    TakenLook m_taken_look;
    std::uint64_t m_before = 0;
};

} // namespace core
