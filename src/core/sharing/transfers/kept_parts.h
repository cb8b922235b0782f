#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/share_records.h"
#include "core/sharing/transfers/paste_names.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace core
{

/// A part of an upload on another computer, a file or a new folder with everything in it, that this run could not
/// remove: the folder it lies in (with the sign-in it was sent with) and its name.
struct KeptPart {
    RemoteFolder folder;
    std::string name;
    bool is_folder = false;
};

/// The parts that this run could not remove from other computers when their uploads failed or were cancelled (the
/// server did not answer, or still held the file open), kept in memory so that they go as soon as the server answers
/// again: at the next listing or paste of their folder, and at the program's exit. Only a part that no transfer
/// writes any more is ever kept, so removing one never cuts a running copy short. Thread-safe.
class KeptParts
{
public:
    KeptParts() = default;
    KeptParts(const KeptParts&) = delete;
    KeptParts& operator=(const KeptParts&) = delete;

    /// The program's own, where its transfers keep their parts. Never destroyed, so a worker still ending at exit
    /// finds it.
    [[nodiscard]] static KeptParts& shared();

    void keep(KeptPart part);
    /// The parts kept in `folder`: on the same computer and share, in the same folder (names in any letter case), sent
    /// with the same user's sign-in, or as a guest when `folder` has none.
    [[nodiscard]] std::vector<KeptPart> in(const RemoteFolder& folder) const;
    [[nodiscard]] std::vector<KeptPart> all() const;
    /// Forgets the part `name` kept in `folder` (as `in` finds it).
    void forget(const RemoteFolder& folder, const std::string& name);
    [[nodiscard]] bool empty() const;

private:
    mutable std::mutex m_lock;
    std::vector<KeptPart> m_parts;
};

/// Removes the part `name` (a file, or a folder with everything in it) from `folder`; when that fails, other than
/// for a part that is not there, `kept` keeps it. True when it is gone. Blocking.
bool remove_part_or_keep(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::string& name,
    bool is_folder,
    KeptParts& kept = KeptParts::shared());

/// Removes the parts that `kept` holds in `folder` through `remote`, with `folder`'s sign-in: each one removed, or
/// not there, is forgotten; the others stay kept. With `listed` (the folder's entries, this program's own names
/// among them), a part not among them is only forgotten. The number still kept there. Blocking.
std::size_t remove_kept_parts(RemoteFileOps& remote,
    const RemoteFolder& folder,
    KeptParts& kept = KeptParts::shared(),
    const std::vector<CopyItem>* listed = nullptr);

/// Removes every part that `kept` holds, each from its own folder with the sign-in it was sent with (at the
/// program's exit). The number still kept. Blocking.
std::size_t remove_every_kept_part(RemoteFileOps& remote, KeptParts& kept = KeptParts::shared());

} // namespace core
