#include "lib/window/job_post.h"

#include "lib/window/window_log.h"

#include <exception>
#include <system_error>
#include <thread>

namespace lib
{

bool start_job(std::function<void()> work)
{
    try {
        std::thread([work = std::move(work)] {
            // Nothing may leave a worker; a failed job simply posts nothing.
            try {
                work();
            } catch (const std::exception& error) {
                qCWarning(window_log) << "job failed:" << error.what();
            }
        }).detach();
        return true;
    } catch (const std::system_error& error) {
        qCWarning(window_log) << "failed to spawn thread:" << error.what();
        return false;
    }
}

} // namespace lib
