#include "core/sharing/share_texts.h"
#include "core/sharing/this_computer/local_shares.h"
#include "core/text/unicode_text.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/folder_sharing_actions.h"
#include "lib/sharing/folder_sharing_handlers.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/shared_folders_lists.h"
#include "lib/window/qt_text.h"

#include <algorithm>

namespace lib
{

namespace
{

void show_sample_shares(MainWindow& window, FolderSharingParts& parts)
{
    std::vector<LocalShareRow> rows;
    for (const core::LocalShare& share : parts.sharing.sample_shared_folders)
        rows.push_back(local_share_row(share));
    window.set_my_share_rows(std::move(rows));
    parts.shares.shared_folders_state.own_shares = parts.sharing.sample_shared_folders;
    rebuild_shared_folders_list(window, parts.shares);
}

class SampleFolderSharing final : public FolderSharingActions
{
public:
    void share(MainWindow& window, FolderSharingParts& parts, const ShareRequest& request) override
    {
        const std::string trimmed_folder = core::trim_unicode(request.folder);
        if (const auto refused = core::new_share_name_refusal(request.name)) {
            window.set_share_message(to_qstring(*refused));
            window.set_share_message_ok(false);
        } else if (trimmed_folder.empty()) {
            window.set_share_message(QStringLiteral("Choose a folder to share first."));
            window.set_share_message_ok(false);
        } else {
            parts.sharing.sample_shared_folders.push_back(
                {request.name, trimmed_folder, request.everyone, request.can_change, true});
            window.set_share_message(share_success_message(request.name, request.address, {}));
            window.set_share_message_ok(true);
            window.set_share_folder_path(QString());
            window.set_share_name(QString());
        }
        show_sample_shares(window, parts);
    }

    void show_state(MainWindow& window, FolderSharingParts& parts) override
    {
        show_folder_sharing_state(window, parts.shares, sample_sharing_facts(parts.sharing.sample_shared_folders));
    }

    void set_up(MainWindow& window, FolderSharingParts&) override
    {
        window.set_share_message(QStringLiteral("The sample network already has sharing set up."));
        window.set_share_message_ok(true);
    }

    void stop(MainWindow& window, FolderSharingParts& parts, const QString& share_name) override
    {
        std::erase_if(parts.sharing.sample_shared_folders, [&share_name](const core::LocalShare& share) {
            return share.name == to_std(share_name);
        });
        show_sample_shares(window, parts);
        window.set_share_message(stopped_sharing_message(share_name));
        window.set_share_message_ok(true);
    }

    void make_account(MainWindow& window, FolderSharingParts&) override
    {
        window.set_notice_text(QStringLiteral("The sample network is for looking only."));
    }
};

} // namespace

std::shared_ptr<FolderSharingActions> sample_folder_sharing()
{
    return std::make_shared<SampleFolderSharing>();
}

} // namespace lib
