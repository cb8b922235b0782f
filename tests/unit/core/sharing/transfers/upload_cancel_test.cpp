#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/transfers/share_copy.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/upload_parts.h"
#include "support/answering_smbclient.h"
#include "support/deadline_worker.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace upload_cancel_test
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string file_text(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The names in `folder` that are this program's own temporary names.
std::set<std::string> parts_in(const fs::path& folder)
{
    std::set<std::string> parts;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (core::is_own_temporary_name(name))
            parts.insert(name);
    }
    return parts;
}

/// The files below `folder` with this program's own temporary names, or in a folder of such a name (a part folder).
std::size_t part_files_below(const fs::path& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        const std::string from_server = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && core::is_own_temporary_name(from_server.substr(0, from_server.find('/'))))
            ++count;
    }
    return count;
}

// A Cancel of an upload of many small files while smbclient has the batch's next commands ahead of their answers:
// once the job has ended, every part the batch made, the ones sent whole before the file under way and those smbclient
// ran after it, is gone from the server, or, where the server refuses to remove it, recorded for the sweep. Whatever
// took its own name is whole. Through the conversation and through one smbclient per command.
TEST(UploadCancel, EveryPartABatchMayHaveMadeIsRemovedOrRecorded)
{
    struct Case {
        const char* name;
        core::RemoteFolder folder;
        /// The server refuses every removal (it holds the parts open).
        bool refused;
    };
    const core::RemoteFolder conversation{"127.0.0.1", "Public", {}, std::nullopt};
    // smbclient's conversation cannot carry a folder of that name, so each command starts one of its own.
    const core::RemoteFolder one_each{"127.0.0.1", "Public", {"odd;name"}, std::nullopt};
    const Case cases[] = {
        {"the conversation, removals answered", conversation, false},
        {"the conversation, removals refused", conversation, true},
        {"one smbclient per command, removals answered", one_each, false},
        {"one smbclient per command, removals refused", one_each, true},
    };
    const fs::path root = fs::temp_directory_path() / ("zorvik-upload-cancel-" + std::to_string(::getpid()));
    fs::remove_all(root);
    constexpr int file_count = 100;
    std::vector<core::CopyItem> picked;
    fs::create_directories(root / "from");
    for (int i = 0; i < file_count; ++i) {
        const std::string name = "note " + std::to_string(i) + ".txt";
        std::ofstream(root / "from" / name) << std::string(1024, static_cast<char>('a' + i % 26));
        picked.push_back({name, false});
    }
    // Each command takes a moment, so the Cancel finds commands sent ahead of their answers.
    const test::ScopedEnv delay("ZORVIK_FAKE_DELAY", std::string("0.01"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "smb");
        const test::AnsweringSmbclient smbclient(root / "smb");
        const fs::path server = smbclient.server();
        smbclient.refuse_removals(c.refused);
        core::TransferList list;
        const auto id = list.add_transfer("upload");
        test::DeadlineWorker worker(
            [&] {
                // The operations live until the job's clean-up, which runs after the work, has run.
                std::unique_ptr<core::RemoteFileOps> ops;
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    ops = std::make_unique<core::SmbclientFileOps>(transfer.control());
                    const auto copied =
                        core::copy_items(transfer, *ops, root / "from", picked, c.folder, {}, core::CopyVerb::Copy);
                    return core::TransferOutcome{copied.ok(), copied.error, copied.failure};
                });
            },
            [&] {
                list.cancel_transfer(id);
            });
        // Cancelled once a dozen parts are there: smbclient then has commands of the batch ahead of it.
        const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
        while (part_files_below(server) < 12 && list.job(id)->unfinished() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(2ms);
        ASSERT_TRUE(list.job(id)->unfinished()) << list.job(id)->message;
        list.cancel_transfer(id);
        ASSERT_TRUE(worker.join_within(test::hang_limit));
        EXPECT_EQ(list.job(id)->message, "Cancelled.");

        const std::set<std::string> left = parts_in(server);
        std::set<std::string> recorded;
        for (const core::LeftPart& part : core::LeftParts::shared().in(c.folder))
            recorded.insert(part.name);
        std::ostringstream unrecorded;
        for (const std::string& part : left) {
            if (!recorded.contains(part))
                unrecorded << " " << part;
        }
        EXPECT_EQ(unrecorded.str(), "") << "parts on the server that nothing records (of " << left.size() << ")";
        if (c.refused)
            EXPECT_GE(part_files_below(server), 12U)
                << "the parts sent before the Cancel stay where the server keeps them";
        else
            EXPECT_TRUE(left.empty()) << left.size() << " parts left";
        for (const auto& entry : fs::directory_iterator(server)) {
            const std::string name = entry.path().filename().string();
            if (core::is_own_temporary_name(name))
                continue;
            SCOPED_TRACE(name);
            EXPECT_EQ(file_text(entry.path()), file_text(root / "from" / name)) << "a file under its name is whole";
        }
        for (const core::LeftPart& part : core::LeftParts::shared().in(c.folder))
            core::LeftParts::shared().forget(part.folder, part.name);
    }
    fs::remove_all(root);
}

} // namespace upload_cancel_test
