#include "lib/window/job_post.h"

#include <cstdio>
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
                std::fprintf(stderr, "job failed: %s\n", error.what());
            }
        }).detach();
        return true;
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "failed to spawn thread: %s\n", error.what());
        return false;
    }
}

} // namespace lib
