#include "lib/view/dialog_rows.h"

#include "lib/main_window/main_window.h"

#include <algorithm>

namespace lib
{

int row_after_rebuild(const std::vector<std::string>& before, const std::vector<std::string>& after, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= before.size())
        return -1;
    const std::string& key = before[static_cast<std::size_t>(row)];
    if (key.empty())
        return -1;
    const auto found = std::find(after.begin(), after.end(), key);
    return found == after.end() ? -1 : static_cast<int>(found - after.begin());
}

void follow_device_dialogs(MainWindow& window,
    const std::vector<std::string>& before,
    const std::vector<std::string>& after)
{
    const auto follow = [&](int now, auto set) {
        if (now < 0)
            return;
        const int next = row_after_rebuild(before, after, now);
        if (next != now)
            (window.*set)(next);
    };
    follow(window.details_device(), &MainWindow::set_details_device);
    follow(window.picture_choice(), &MainWindow::set_picture_choice);
    follow(window.group_chooser_device(), &MainWindow::set_group_chooser_device);
    follow(window.rename_device(), &MainWindow::set_rename_device);
}

} // namespace lib
