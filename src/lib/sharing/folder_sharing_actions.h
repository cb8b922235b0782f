#pragma once

#include "lib/sharing/sharing_parts.h"

#include <QString>

#include <memory>
#include <string>

namespace lib
{

class MainWindow;

/// A folder to share, as the Share a Folder page gave it.
struct ShareRequest {
    std::string folder;
    std::string name;
    bool everyone = false;
    bool can_change = false;
    /// This computer's address, for the success sentence.
    std::string address;
};

/// What the Share a Folder page does once its admin gate and busy checks have passed: this computer's real
/// sharing, or the sample network's folders. One is chosen at start-up; each shows its outcome on the page.
class FolderSharingActions
{
public:
    virtual ~FolderSharingActions() = default;

    virtual void share(MainWindow& window, FolderSharingParts& parts, const ShareRequest& request) = 0;
    /// Shows whether sharing is ready and which folders this computer shares.
    virtual void show_state(MainWindow& window, FolderSharingParts& parts) = 0;
    virtual void set_up(MainWindow& window, FolderSharingParts& parts) = 0;
    virtual void stop(MainWindow& window, FolderSharingParts& parts, const QString& share_name) = 0;
    virtual void make_account(MainWindow& window, FolderSharingParts& parts) = 0;
};

/// This computer's sharing: each action runs as a job, then reads the sharing state again and shows it while
/// `parts` still exist.
[[nodiscard]] std::shared_ptr<FolderSharingActions> real_folder_sharing(const StateParts<FolderSharingParts>& parts);

/// The sample network's sharing: the sample folders change in place and nothing on this computer is touched.
[[nodiscard]] std::shared_ptr<FolderSharingActions> sample_folder_sharing();

/// The sentence after a folder stopped being shared. Pure.
[[nodiscard]] QString stopped_sharing_message(const QString& name);

} // namespace lib
