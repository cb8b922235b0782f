#pragma once

#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/sharing/transfer_jobs.h"
#include "support/file_trees.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace test
{

/// A paste started as the shares window starts one: a job of the program's transfer list, the one the Transfers
/// window shows, on the real remote file operations, whose end reaches the window through the event loop.
class WindowPaste
{
public:
    explicit WindowPaste(const core::PasteRequest& request)
    {
        m_id = lib::start_paste_transfer(request.cut ? "Moving" : "Copying",
            request,
            core::make_remote_file_ops,
            QPointer<QObject>(&m_window),
            [this](const core::PasteResult& result) {
                m_told = result;
            });
    }
    /// A case that ends before its paste does (a failed check, a skip) cancels it and waits for its worker's end,
    /// so no paste outlives its case and works on into the next one's share.
    ~WindowPaste()
    {
        if (m_told)
            return;
        core::TransferList::shared().cancel_transfer(m_id);
        const bool ended = wait_for(
            [&] {
                QCoreApplication::processEvents();
                return m_told.has_value();
            },
            hang_limit);
        EXPECT_TRUE(ended) << "the paste of a case that ended early ends once cancelled";
    }
    WindowPaste(const WindowPaste&) = delete;
    WindowPaste& operator=(const WindowPaste&) = delete;

    [[nodiscard]] std::uint64_t id() const
    {
        return m_id;
    }
    /// The row of the transfer list says the job has ended, whether or not the window was told yet.
    [[nodiscard]] bool ended() const
    {
        const auto job = core::TransferList::shared().job(m_id);
        return !job || !job->unfinished();
    }
    /// The words of the job's row.
    [[nodiscard]] std::string row_message() const
    {
        const auto job = core::TransferList::shared().job(m_id);
        return job ? job->message : std::string();
    }
    /// What the window is told, once it is (at most `limit`); the test fails when it is not.
    core::PasteResult told(std::chrono::milliseconds limit)
    {
        const bool reached = wait_for(
            [&] {
                QCoreApplication::processEvents();
                return m_told.has_value();
            },
            limit);
        EXPECT_TRUE(reached) << "the end reaches the window";
        return m_told.value_or(core::PasteResult{});
    }

private:
    QObject m_window;
    std::optional<core::PasteResult> m_told;
    std::uint64_t m_id = 0;
};

} // namespace test
