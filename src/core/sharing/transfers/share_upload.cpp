#include "core/sharing/transfers/share_upload.h"

#include "core/sharing/local_reads.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/transfers/copy_batches.h"
#include "core/sharing/transfers/copy_paths.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/local_entries.h"
#include "core/sharing/transfers/local_folder.h"
#include "core/sharing/transfers/upload_parts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

/// The outcome of sending the local file `source`, shown as `shown`, as `sent` tells it. The sending opened the file
/// once and read that open file (`RemoteFileOps::put`): one written to meanwhile (`Failure::changed`), whose copy is
/// of no one moment of it however whole it arrived, is refused by name; so is one that was not there when it was
/// opened (`Failure::local_gone`), even when it is back by now, and one that this computer does not let the user
/// read, or that went, whatever words the other end found for it, as an opening now tells (`OpenLocalFile`, which
/// follows no link). A link found there is passed over, as a copy here passes it over: none, as nothing of it went.
/// Any other failure is passed on as it is.
std::optional<CopyStep> sent_step(const Result<Done>& sent, const fs::path& source, const std::string& shown)
{
    if (sent.ok() || sent.cancelled())
        return CopyStep(sent);
    if (sent.failure == Failure::changed)
        return changed_while_copied(shown);
    if (sent.failure == Failure::local_gone)
        return local_source_refused(shown, LocalRead::Gone);
    const OpenLocalFile now = OpenLocalFile::open(source);
    if (now.is_link())
        return std::nullopt;
    if (now.read() != LocalRead::Readable)
        return local_source_refused(shown, now.read());
    if (sent.failure == Failure::refused)
        return local_source_refused(shown, LocalRead::Refused);
    return CopyStep(sent);
}

/// Runs `step` on the other computer once the job has ended (`clean_up_after`), through the job's own operations,
/// or, when its Cancel ended it and so stops those, through operations of its own that no Cancel stops.
void clean_up_there(const TransferContext& transfer, RemoteFileOps& remote, std::function<void(RemoteFileOps&)> step)
{
    transfer.clean_up_after([transfer, &remote, step = std::move(step)] {
        if (!transfer.cancelled()) {
            step(remote);
            return;
        }
        const std::unique_ptr<RemoteFileOps> own = remote.with_control(JobControl{});
        step(*own);
    });
}

/// Removes the part `name` from `folder` once the job has ended (`clean_up_after`): the server may not answer now,
/// and a Cancel does not wait for it. A part that cannot be removed then is recorded until it answers (`LeftParts`).
void remove_part_after(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::string& name,
    bool is_folder)
{
    clean_up_there(transfer, remote, [folder, name, is_folder](RemoteFileOps& there) {
        (void)remove_part(there, folder, name, is_folder);
    });
}

/// Sends one local file to `name` in `folder`; the words name it `shown`. The sending opens it first, so a file this
/// computer does not let the user read, or a pipe or device that would hold the copy, is refused before anything of
/// it is sent. It travels under a temporary name and takes its own name only once it arrived whole, so a stop or
/// failure never leaves a partial file under a real name; an existing file is removed only then.
CopyStep put_file(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::string& shown,
    bool exists)
{
    const std::string sent_name = upload_part_name();
    const std::optional<CopyStep> sent =
        sent_step(remote.put(source, folder, sent_name, piece_progress(transfer)), source, shown);
    // A link found at its name is passed over: nothing of it was sent.
    if (!sent)
        return step_done();
    if (!sent->ok()) {
        remove_part_after(transfer, remote, folder, sent_name, false);
        return *sent;
    }
    transfer.commit_piece();
    if (exists) {
        auto removed = remote.remove(folder, name, false);
        if (!removed.ok()) {
            remove_part_after(transfer, remote, folder, sent_name, false);
            return removed;
        }
    }
    auto renamed = remote.rename(folder, sent_name, name);
    if (!renamed.ok()) {
        // A new file keeps nothing under the temporary name; a replacing one is all that is left of the item.
        if (!exists)
            remove_part_after(transfer, remote, folder, sent_name, false);
        return renamed;
    }
    return step_done();
}

/// A new folder on its way up under its temporary name.
struct HiddenFolder {
    /// A file that did not arrive whole could not be removed from it.
    bool part_left = false;
    /// After a Cancel, what the folder's finish (`finish_new_folder`) does once the job has ended: the files that
    /// did not arrive whole, to remove, and the files sent, to check, each by the folder inside it they went to.
    std::vector<std::pair<RemoteFolder, std::string>> unfinished = {};
    std::vector<std::pair<RemoteFolder, std::vector<SentFile>>> unchecked = {};
};

/// New files sent together under temporary names, whose renames to their own names may still be under way.
struct SentFiles {
    std::vector<FileToSend> files;
    /// How the words name each file.
    std::vector<std::string> shown;
    std::vector<FileToSend> parts;
    /// Each file's step as its sending left it (`sent_step`), and whether it was passed over as a link, unsent.
    std::vector<CopyStep> sent;
    std::vector<bool> passed_over;
    /// The files whose renames were started, and the wait for their outcomes.
    std::vector<std::size_t> renamed;
    std::function<std::vector<Result<Done>>()> named;
    /// The part folder the parts went into (`PartFolder`), or none when they went beside their own names.
    std::optional<std::string> part_folder = std::nullopt;

    [[nodiscard]] bool all_sent() const
    {
        return std::all_of(sent.begin(), sent.end(), [](const CopyStep& step) {
            return step.ok();
        });
    }
};

/// Sends files that are not yet in `folder` together, each as `put_file` does (`sizes` as the look at each gave them):
/// each travels under a temporary name, and every file that arrived whole is renamed to its own (`finish_new_files`
/// waits for that). With `rename_beside`, the renames may go on while the caller sends the next files. With a
/// `part_folder` (the name of one in `folder`, `PartFolder`) the parts go into it and are renamed out of it. In a
/// `hidden` folder (a new folder still under its temporary name) the files go straight under their own names, as
/// nobody sees them there. None when the transfer was cancelled before.
std::optional<SentFiles> send_new_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<FileToSend>& files,
    const std::vector<std::uint64_t>& sizes,
    const std::vector<std::string>& shown,
    bool hidden,
    bool rename_beside,
    const std::optional<std::string>& part_folder)
{
    if (transfer.cancelled())
        return std::nullopt;
    SentFiles batch{files, shown, {}, {}, {}, {}, {}, hidden ? std::nullopt : part_folder};
    for (const FileToSend& file : files)
        batch.parts.push_back({file.source, hidden ? file.name : upload_part_name()});
    BatchPieces pieces(transfer, sizes);
    const RemoteFolder arrival = batch.part_folder ? child_of(folder, *batch.part_folder) : folder;
    const std::vector<Result<Done>> answered = remote.put_files(batch.parts, arrival, pieces.report());
    // A file written to while it went never takes its name, and a link passed over has none to take.
    std::vector<Result<Done>> arrived;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::optional<CopyStep> step = sent_step(answered[i], files[i].source, shown[i]);
        batch.sent.push_back(step.value_or(step_done()));
        batch.passed_over.push_back(!step);
        arrived.push_back(step ? Result<Done>(*step) : answered[i]);
    }
    pieces.batch_answered(arrived);

    std::vector<std::pair<std::string, std::string>> renames;
    for (std::size_t i = 0; i < files.size() && !hidden; ++i) {
        if (batch.sent[i].ok() && !batch.passed_over[i]) {
            renames.emplace_back(batch.parts[i].name, files[i].name);
            batch.renamed.push_back(i);
        }
    }
    if (renames.empty()) {
        batch.named = [] {
            return std::vector<Result<Done>>{};
        };
    } else if (batch.part_folder && rename_beside) {
        batch.named = remote.start_rename_all_out_of(folder, *batch.part_folder, renames);
    } else if (batch.part_folder) {
        batch.named = [named = remote.rename_all_out_of(folder, *batch.part_folder, renames)] {
            return named;
        };
    } else if (rename_beside) {
        batch.named = remote.start_rename_all(folder, renames);
    } else {
        batch.named = [named = remote.rename_all(folder, renames)] {
            return named;
        };
    }
    return batch;
}

/// Waits for the renames of a batch `send_new_files` sent and removes what did not arrive whole or could not take
/// its name (once the job has ended; in a part folder, with it). Each file's own outcome, in the files' order. In a
/// `hidden` folder the files that did not arrive whole are removed at once, and where that fails `hidden` records that
/// a part is left; after a Cancel they are left to the folder's finish. After a Cancel elsewhere the whole batch is
/// finished once the job has ended, as the renames under way may wait for a server that does not answer.
std::vector<CopyStep> finish_new_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    SentFiles batch,
    HiddenFolder* hidden)
{
    if (!hidden && transfer.cancelled()) {
        const std::size_t count = batch.files.size();
        // Held by pointer: the step is copied about until it runs, once, and only then hands the batch on.
        auto held = std::make_shared<SentFiles>(std::move(batch));
        clean_up_there(transfer, remote, [folder, held](RemoteFileOps& there) {
            (void)finish_new_files({}, there, folder, std::move(*held), nullptr);
        });
        return std::vector<CopyStep>(count, cancelled_result<Done>());
    }
    const std::vector<Result<Done>> named = batch.named();
    std::vector<CopyStep> steps(batch.files.size(), step_done());
    for (std::size_t k = 0; k < batch.renamed.size(); ++k) {
        if (!named[k].ok())
            steps[batch.renamed[k]] = named[k];
    }
    const std::vector<CopyStep>& sent = batch.sent;
    // Every file that did not take its name may have left its part, the ones after a failure or a stop too: smbclient
    // runs a batch's commands ahead of their answers, so after a stop those after the file under way may have run,
    // and one that arrived whole before it was not checked or renamed. They go together, once the job has ended.
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < batch.files.size(); ++i) {
        if (!sent[i].ok())
            steps[i] = sent[i];
        if (steps[i].ok())
            continue;
        if (!hidden) {
            // A part folder goes whole once the upload into its folder ended, with every part left in it.
            if (!batch.part_folder)
                parts.push_back(batch.parts[i].name);
            continue;
        }
        // In a hidden folder a file after the one under way at a stop that came, or came in part, is checked by its
        // size before the folder takes its name.
        if (transfer.cancelled()) {
            hidden->unfinished.emplace_back(folder, batch.parts[i].name);
        } else if (auto removed = remote.remove(folder, batch.parts[i].name, false);
                   !removed.ok() && !removed.vanished()) {
            hidden->part_left = true;
        }
        if (sent[i].cancelled())
            break;
    }
    if (!parts.empty()) {
        clean_up_there(transfer, remote, [folder, parts = std::move(parts)](RemoteFileOps& there) {
            (void)remove_parts(there, folder, parts);
        });
    }
    return steps;
}

/// The outcomes of a batch's files taken in order (`take_step`): the failure that stops, or done.
CopyStep settle_files(const std::vector<std::string>& shown, const std::vector<CopyStep>& steps, PickedSteps* picked)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!take_step(picked, shown[i], steps[i]))
            return step_that_stopped(picked, steps[i]);
    }
    return step_done();
}

CopyStep put_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const LocalItem& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::string& shown,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden);

/// A local item to send into one folder of the other computer, and the name it takes there.
struct Upload {
    LocalItem source;
    std::string name;
    /// How the words name it: its path from the folder the picked items are in.
    std::string shown;
    /// Nothing of that name is there.
    bool free = true;
    /// A plain file (not a folder or a link), with its size.
    bool plain_file = false;
    std::uint64_t size = 0;
};

/// A local item as an `Upload` to `name`, named `shown` in the words, by what a look at it told (`entry`); `free`
/// when nothing of that name is there.
Upload upload_of(const LocalItem& source,
    const std::string& name,
    const std::string& shown,
    bool free,
    const LocalEntry& entry)
{
    const bool plain_file = !entry.error && entry.type == fs::file_type::regular;
    return {source, name, shown, free, plain_file, plain_file ? entry.size : 0};
}

/// The part folder of the new files an upload sends into a folder that others see: a folder under a part name
/// (`upload_part_name`), made in it as the first batch goes, that each file goes into under its part name before it
/// is renamed out of it to its own name. A server looks through the whole folder for every name made in it, and
/// each file then makes one name there, as a plain copy does, instead of its part's and its own: the part folder
/// holds only the files on their way. Listings hide it as any part; the sweep of left parts removes it whole.
class PartFolder
{
public:
    /// For the uploads into `folder`: worth one only for two new files or more, as it is made and removed too.
    PartFolder(const TransferContext& transfer,
        RemoteFileOps& remote,
        const RemoteFolder& folder,
        const std::vector<Upload>& uploads)
        : m_transfer(transfer)
        , m_remote(remote)
        , m_folder(folder)
        , m_wanted(std::count_if(uploads.begin(), uploads.end(), [](const Upload& upload) {
            return upload.plain_file && upload.free;
        }) > 1)
    {
    }
    PartFolder(const PartFolder&) = delete;
    PartFolder& operator=(const PartFolder&) = delete;

    /// The part folder's name, made at the first ask; none where it is not worth one or could not be made, and the
    /// parts then go beside their own names.
    [[nodiscard]] const std::optional<std::string>& made()
    {
        if (!m_wanted || m_asked)
            return m_name;
        m_asked = true;
        const std::string name = upload_part_name();
        if (m_remote.make_folder(m_folder, name).ok())
            m_name = name;
        else if (m_transfer.cancelled())
            // Stopped as it was asked for, it may have been made all the same.
            remove_part_after(m_transfer, m_remote, m_folder, name, true);
        return m_name;
    }

    /// Once the upload into the folder ended, every batch in it finished: the part folder goes when it is empty,
    /// else with what is left in it once the job has ended (recorded when even that fails, `LeftParts`).
    void end()
    {
        if (!m_name)
            return;
        if (!m_transfer.cancelled() && m_remote.remove_empty_folder(m_folder, *m_name).ok())
            return;
        remove_part_after(m_transfer, m_remote, m_folder, *m_name, true);
    }

private:
    const TransferContext& m_transfer;
    RemoteFileOps& m_remote;
    const RemoteFolder& m_folder;
    bool m_wanted = false;
    bool m_asked = false;
    std::optional<std::string> m_name;
};

CopyStep put_uploads_through(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Upload>& uploads,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden,
    PickedSteps* picked,
    PartFolder* part_folder);

/// Sends the items into `folder` in order: new small files in batches, a new larger file as a batch of its own,
/// anything else alone (`put_tree`, told what is `there`). A batch's renames go on while the next batch is sent.
/// With `picked` (the picked items themselves) each item's outcome goes there and only a failure that concerns more
/// than its item stops the rest (`PickedSteps`); inside a folder the first failure is the answer. New files sent
/// into a folder others see go through its part folder (`PartFolder`), which goes at the end.
CopyStep put_uploads(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Upload>& uploads,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden,
    PickedSteps* picked)
{
    if (hidden)
        return put_uploads_through(transfer, remote, folder, uploads, there, hidden, picked, nullptr);
    PartFolder part_folder(transfer, remote, folder, uploads);
    CopyStep outcome = put_uploads_through(transfer, remote, folder, uploads, there, hidden, picked, &part_folder);
    part_folder.end();
    return outcome;
}

/// As `put_uploads`, the new files of a batch through `part_folder` when there is one.
CopyStep put_uploads_through(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Upload>& uploads,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden,
    PickedSteps* picked,
    PartFolder* part_folder)
{
    std::vector<BatchCandidate> candidates;
    for (const Upload& upload : uploads)
        candidates.push_back({upload.plain_file && upload.free, upload.size});
    const std::vector<CopyItem> none;
    // The batch before, whose renames may still be under way; every batch sent is finished, even after a failure.
    std::optional<SentFiles> renaming;
    const auto finish_renaming = [&]() -> CopyStep {
        if (!renaming)
            return step_done();
        SentFiles batch = std::move(*renaming);
        renaming.reset();
        const std::vector<std::string> shown = batch.shown;
        return settle_files(shown, finish_new_files(transfer, remote, folder, std::move(batch), hidden), picked);
    };
    const std::vector<TransferStep> steps = split_into_batches(candidates);
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const TransferStep& step = steps[s];
        const Upload& first = uploads[step.first];
        if (!step.batch && !(first.plain_file && first.free)) {
            if (CopyStep before = finish_renaming(); !before.ok())
                return before;
            // A fresh name is not yet there, whatever the listing held.
            const CopyStep alone = put_tree(transfer,
                remote,
                first.source,
                folder,
                first.name,
                first.shown,
                first.free ? none : there,
                hidden);
            if (!take_step(picked, first.shown, alone))
                return step_that_stopped(picked, alone);
            continue;
        }
        // Each file is opened as its turn comes in the batch (`RemoteFileOps::put_files`): one this computer does not
        // let the user read is refused, and nothing more of a folder that holds one goes.
        std::vector<FileToSend> files;
        std::vector<std::uint64_t> sizes;
        std::vector<std::string> shown;
        for (std::size_t i = step.first; i < step.first + step.count; ++i) {
            files.push_back({uploads[i].source.path(), uploads[i].name});
            sizes.push_back(uploads[i].size);
            shown.push_back(uploads[i].shown);
        }
        if (files.empty())
            continue;
        // Renaming beside the next batch pays only when one follows.
        const bool more = s + 1 < steps.size();
        const std::optional<std::string> through =
            part_folder && !transfer.cancelled() ? part_folder->made() : std::nullopt;
        std::optional<SentFiles> sent =
            send_new_files(transfer, remote, folder, files, sizes, shown, hidden != nullptr, more, through);
        const CopyStep before = finish_renaming();
        if (!sent)
            return before.ok() ? CopyStep(cancelled_result<Done>()) : before;
        if (!before.ok() || !more || !sent->all_sent()) {
            const CopyStep failure = settle_files(shown,
                finish_new_files(transfer, remote, folder, std::move(*sent), hidden),
                before.ok() ? picked : nullptr);
            if (!before.ok())
                return before;
            if (!failure.ok())
                return failure;
            continue;
        }
        renaming = std::move(sent);
    }
    return finish_renaming();
}

/// Ends a new folder sent into `folder` under its temporary name `sent_name`, whose sending ended as `failure`:
/// removes what `sending` left to remove and checks what it left to check, then gives the folder `name`; where a
/// part of it could not be removed, the item was refused on its own, or the rename fails, the folder goes whole
/// (recorded for later when even that fails, `LeftParts`), so no part is ever seen under a real name and nothing of a
/// refused item stays. The copy's outcome.
CopyStep finish_new_folder(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::string& sent_name,
    const std::string& name,
    HiddenFolder sending,
    const CopyStep& failure)
{
    for (const auto& [inside, file] : sending.unfinished) {
        if (auto removed = remote.remove(inside, file, false); !removed.ok() && !removed.vanished())
            sending.part_left = true;
    }
    for (const auto& [inside, files] : sending.unchecked)
        sending.part_left = remove_short_files(remote, inside, files).left || sending.part_left;
    if (sending.part_left || refuses_item_only(failure)) {
        (void)remove_part(remote, folder, sent_name, true);
        return failure;
    }
    auto renamed = remote.rename(folder, sent_name, name);
    if (!renamed.ok()) {
        (void)remove_part(remote, folder, sent_name, true);
        return failure.ok() ? CopyStep(renamed) : failure;
    }
    return failure;
}

CopyStep put_folder_contents(const TransferContext& transfer,
    RemoteFileOps& remote,
    LocalFolder& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::string& shown,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden);

/// Sends a local folder that is not yet in `folder`. It travels under a temporary name, with everything in it
/// under its own name, and takes its own name once every file in it arrived whole, so its files need no rename
/// each. After a failure or a stop the file that was under way is removed (`finish_new_files`) and the folder takes
/// its name with the files that arrived whole, as a folder sent in the open would have kept them (after a Cancel,
/// once the job has ended); where that part could not be removed, the folder never takes its name, so no part is
/// ever seen under a real name. A folder refused on its own (it holds a file that cannot be read here, or a name that
/// cannot go there) goes again with everything sent into it: nothing of a refused item is left.
CopyStep put_new_folder(const TransferContext& transfer,
    RemoteFileOps& remote,
    LocalFolder& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::string& shown)
{
    const std::string sent_name = upload_part_name();
    auto made = remote.make_folder(folder, sent_name);
    if (!made.ok())
        return made;
    const std::vector<CopyItem> none;
    HiddenFolder sending;
    const CopyStep failure =
        put_folder_contents(transfer, remote, source, child_of(folder, sent_name), {}, shown, none, &sending);
    if (transfer.cancelled()) {
        auto held = std::make_shared<HiddenFolder>(std::move(sending));
        clean_up_there(transfer, remote, [folder, sent_name, name, held](RemoteFileOps& there) {
            (void)finish_new_folder(there, folder, sent_name, name, std::move(*held), cancelled_result<Done>());
        });
        return cancelled_result<Done>();
    }
    return finish_new_folder(remote, folder, sent_name, name, std::move(sending), failure);
}

/// Sends what the open local folder `source` holds into `folder`, as `put_tree` does: into the folder `name` in it,
/// made there in a `hidden` folder and merged into otherwise, or straight into `folder` when `name` is empty. Each
/// entry goes by the kind its listing gave, opened inside the open folder; a link is passed over.
CopyStep put_folder_contents(const TransferContext& transfer,
    RemoteFileOps& remote,
    LocalFolder& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::string& shown,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden)
{
    const auto existing = std::find_if(there.begin(), there.end(), [&name](const CopyItem& item) {
        return item.name == name;
    });
    if (hidden && !name.empty()) {
        auto made = remote.make_folder(folder, name);
        if (!made.ok())
            return made;
    }
    const RemoteFolder inside = name.empty() ? folder : child_of(folder, name);
    std::vector<CopyItem> inside_there;
    if (existing != there.end()) {
        auto listed = list_removing_left_parts(remote, inside);
        if (!listed.ok())
            return failed_like<Done>(listed);
        inside_there = std::move(*listed.value);
    }
    // What comes before a name that cannot be used still goes, as it would one by one.
    std::vector<Upload> uploads;
    std::optional<CopyStep> refused;
    std::error_code error;
    while (const std::optional<LocalFolderEntry> listed = source.next(error)) {
        const std::string& entry = listed->name;
        if (!is_smbclient_safe_name(entry)) {
            refused = name_refused(shown_inside(shown, entry), entry);
            break;
        }
        const bool namesake = std::any_of(inside_there.begin(), inside_there.end(), [&entry](const CopyItem& item) {
            return item.name == entry;
        });
        // The listing's kinds: only a file is looked at, for its size.
        LocalEntry kind{listed->type, 0, {}};
        if (listed->type == fs::file_type::regular)
            kind = source.look_at(entry);
        uploads.push_back(upload_of({&source, entry}, entry, shown_inside(shown, entry), !namesake, kind));
    }
    // In a new folder, which goes whole once refused, nothing needs to go after a name that cannot.
    if (refused && hidden)
        return *refused;
    CopyStep failure = put_uploads(transfer, remote, inside, uploads, inside_there, hidden, nullptr);
    if (hidden && !refuses_item_only(failure)) {
        // Nothing here took a part's name: the files are checked before the folder takes its own.
        std::vector<SentFile> sent;
        for (const Upload& upload : uploads) {
            if (upload.plain_file)
                sent.push_back({upload.name, upload.size});
        }
        if (transfer.cancelled()) {
            hidden->unchecked.emplace_back(inside, std::move(sent));
        } else {
            ShortFiles short_files = remove_short_files(remote, inside, sent);
            hidden->part_left = hidden->part_left || short_files.left;
            if (failure.ok())
                failure = std::move(short_files.failure);
        }
    }
    if (!failure.ok())
        return failure;
    if (refused)
        return *refused;
    if (error)
        return local_source_refused(shown, LocalRead::Refused);
    return step_done();
}

/// Sends a local file or folder to `name` in `folder`, merging into a folder already there; the words name it
/// `shown`. In a `hidden` folder (see `send_new_files`) nothing is there yet and everything goes under its own name;
/// with an empty `name`, `source` is a folder whose contents go straight into `folder`. A folder is opened once and
/// walked by what it holds, so a link put in its place meanwhile is found as one and passed over, as links are;
/// anything else that is no folder goes as a file, whose sending refuses what is no plain file.
CopyStep put_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const LocalItem& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::string& shown,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden)
{
    if (transfer.cancelled())
        return cancelled_result<Done>();
    const auto existing = std::find_if(there.begin(), there.end(), [&name](const CopyItem& item) {
        return item.name == name;
    });
    LocalFolder opened = LocalFolder::open(source.inside, source.name);
    switch (opened.found()) {
    case LocalFolderFound::Folder:
        break;
    case LocalFolderFound::Link:
        return step_done();
    case LocalFolderFound::NotAFolder:
        return put_file(transfer,
            remote,
            source.path(),
            folder,
            name,
            shown,
            existing != there.end() && !existing->is_folder);
    case LocalFolderFound::Gone:
        return local_source_refused(shown, LocalRead::Gone);
    case LocalFolderFound::Refused:
        return local_source_refused(shown, LocalRead::Refused);
    }
    if (existing == there.end() && !hidden)
        return put_new_folder(transfer, remote, opened, folder, name, shown);
    return put_folder_contents(transfer, remote, opened, folder, name, shown, there, hidden);
}

} // namespace

CopiedCount copy_local_to_remote(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& source,
    const PastePlan& plan,
    const RemoteFolder& destination,
    const LocalEntries& entries)
{
    PickedSteps picked(transfer);
    // The picked items go as a folder's items do: new small files in batches. One whose name cannot go there, or
    // that is gone, stays behind on its own.
    std::vector<Upload> uploads;
    for (const auto& [item, choice] : plan.items) {
        if (!is_smbclient_safe_name(item.name) || !is_smbclient_safe_name(choice.name)) {
            const std::string& unsafe = is_smbclient_safe_name(item.name) ? choice.name : item.name;
            picked.refuse(item.name, name_refused(item.name, unsafe));
            continue;
        }
        const LocalItem from{nullptr, source / item.name};
        const LocalEntry entry = local_entry_of(entries, source, item.name);
        if (entry.error || entry.type == fs::file_type::not_found) {
            picked.refuse(item.name, local_source_refused(item.name, LocalRead::Gone));
            continue;
        }
        uploads.push_back(upload_of(from, choice.name, item.name, choice.mode == DestinationMode::Free, entry));
    }
    if (transfer.cancelled())
        return cancelled_result<CopiedItems>();
    if (CopyStep stopped = put_uploads(transfer, remote, destination, uploads, plan.there, nullptr, &picked);
        !stopped.ok())
        picked.stop(stopped);
    return picked.result();
}

} // namespace core
