#pragma once

#include "core/common/result.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/share_records.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/paste_names.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace core
{

// An upload sends each file, and each new folder with all in it, under a part name (`upload_part_name`) and gives
// it its own name only once it arrived whole, so a file cut short never shows under a real name. New files sent
// together into a folder others see go through the upload's part folder there, itself a part, and are renamed out of
// it (share_upload.cpp). A *left part* is such a part that no transfer writes any more but that is still on the
// other computer:
// - one whose removal this run could not finish when its upload failed or was cancelled (the server did not
//   answer, or still held the file open): `LeftParts` records it, since no listing tells it from a part a running
//   transfer of this run is still writing;
// - one that a run of this program on this computer left when it ended without its exit path (killed, the
//   computer switched off, an exit that ran out of time): its name holds that run's process id, which is gone.
// `remove_left_parts` is the one sweep of both: the listing of a folder in the shares window, the paste into it
// (`list_removing_left_parts`) and the program's exit (`remove_every_left_part_until`, the recorded ones, as it lists
// nothing) call it. A part of this run that is not recorded, and one of a run still going, stays.

/// A left part that this run recorded: the folder it lies in (with the sign-in it was sent with) and its name.
struct LeftPart {
    RemoteFolder folder;
    std::string name;
    bool is_folder = false;
};

/// The parts this run left on other computers (see above), kept in memory until they go. Only a part that no
/// transfer writes any more is ever recorded, so removing one never cuts a running copy short. Thread-safe.
class LeftParts
{
public:
    LeftParts() = default;
    LeftParts(const LeftParts&) = delete;
    LeftParts& operator=(const LeftParts&) = delete;

    /// The program's own, where its transfers record their parts. Never destroyed, so a worker still ending at exit
    /// finds it.
    [[nodiscard]] static LeftParts& shared();

    void record(LeftPart part);
    /// The parts recorded in `folder`: on the same computer and share, in the same folder (names in any letter
    /// case), sent with the same user's sign-in, or as a guest when `folder` has none.
    [[nodiscard]] std::vector<LeftPart> in(const RemoteFolder& folder) const;
    [[nodiscard]] std::vector<LeftPart> all() const;
    /// Forgets the part `name` recorded in `folder` (as `in` finds it).
    void forget(const RemoteFolder& folder, const std::string& name);
    [[nodiscard]] bool empty() const;

private:
    mutable std::mutex m_lock;
    std::vector<LeftPart> m_parts;
};

/// Removes the part `name` (a file, or a folder with everything in it) from `folder`, once no transfer writes it;
/// when that fails, other than for a part that is not there, `left` records it. True when it is gone. Blocking.
bool remove_part(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::string& name,
    bool is_folder,
    LeftParts& left = LeftParts::shared());

/// Removes the parts `names` (files) from `folder` together (`RemoteFileOps::remove_files`), once no transfer writes
/// them; each whose removal fails, other than for a part that is not there, `left` records. The number still there.
/// Bounded as one batch is: a server that stops answering ends it, the parts not removed recorded. Blocking.
std::size_t remove_parts(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<std::string>& names,
    LeftParts& left = LeftParts::shared());

/// Whether `listed`, entries of `folder` with this program's own names, shows a left part there, or `left` holds
/// one there: whether `remove_left_parts` has anything to do. Pure apart from the process table.
[[nodiscard]] bool has_left_parts(const RemoteFolder& folder,
    const std::vector<FolderItem>& listed,
    const LeftParts& left = LeftParts::shared());

/// The sweep: removes the left parts of `folder` through `remote`, with `folder`'s sign-in. With `listed` (the
/// folder's entries with this program's own names, from a listing that shows them), those of ended runs among them
/// go, and a recorded part not among them is only forgotten; without it only the recorded parts are tried. A
/// recorded part removed, or not there, is forgotten; the others stay recorded. The number still recorded there.
/// Blocking.
std::size_t remove_left_parts(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<FolderItem>* listed,
    LeftParts& left = LeftParts::shared());

/// The sweep of every folder where `left` records a part, each with the sign-in its parts were sent with, once (as
/// one try of the exit's, which lists nothing). The number still recorded. Blocking.
std::size_t remove_every_left_part(RemoteFileOps& remote, LeftParts& left = LeftParts::shared());

/// How long the exit's sweep rests between two tries of the parts still recorded. A server that was still taking an
/// upload's last bytes when the upload was stopped holds its part open (smbd answers a removal with a sharing
/// violation) until its end of that connection has ended, a moment later.
inline constexpr std::chrono::milliseconds exit_sweep_pause{250};

/// The sweep of the program's exit: tries every recorded part (as `remove_every_left_part`) again and again, resting
/// `exit_sweep_pause` between two tries, until none is recorded or `deadline` comes; each try goes through file
/// operations of its own from `make_remote`, made with `control` (a new smbclient: the conversation a failed removal
/// used may be the one that failure ended); the stop of `control` ends it at once. A removal refused, or cut short by a
/// lost connection, is tried again; a part whose server did not answer (`stopped_answering_text`) is tried no more, and
/// stays recorded: the next listing of its folder removes it. The number still recorded. Blocking, until `deadline` at
/// most, apart from a removal under way then.
std::size_t remove_every_left_part_until(const RemoteFileOpsMaker& make_remote,
    const JobControl& control,
    std::chrono::steady_clock::time_point deadline,
    LeftParts& left = LeftParts::shared());

/// The entries of `folder` other than this program's own names, from one listing that shows them, after the sweep
/// of the left parts it shows (`remove_left_parts`): for a paste into the folder. The sentence when the folder
/// cannot be listed. Blocking.
[[nodiscard]] Result<std::vector<CopyItem>>
list_removing_left_parts(RemoteFileOps& remote, const RemoteFolder& folder, LeftParts& left = LeftParts::shared());

/// A file sent under its own name into a new folder still on its way up (under its part name), and its size here.
struct SentFile {
    std::string name;
    std::uint64_t size = 0;
};

/// What `remove_short_files` found.
struct ShortFiles {
    /// The failure for the first file that did not arrive whole, or for a folder that could not be listed.
    CopyStep failure = step_done();
    /// A file that is not known to be whole is still in the folder: it could not be removed, or not be seen.
    bool left = false;
};

/// Checks `files`, sent into `folder` (a new folder still under its part name), by their sizes there, with one
/// listing: a file whose size is not its size here is removed, so that the folder takes its name with whole files
/// only. A file not there was never sent or was removed already. Blocking.
[[nodiscard]] ShortFiles
remove_short_files(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<SentFile>& files);

} // namespace core
