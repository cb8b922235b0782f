#include "core/sharing/this_computer/linux_admin.h"

#include "core/system/process_run.h"

namespace core
{

LinuxAdminRun run_linux_admin_script(const std::string& script, const std::optional<std::string>& input)
{
    // The script is fixed text of this program; values from outside reach it only on standard input.
    ProcessRequest request = silent_request("pkexec", {"/bin/sh", "-c", script});
    request.input = input;
    request.limit = long_process_limit;
    const ProcessResult run = run_process(request);
    return {run.started, run.timed_out ? std::nullopt : run.exit_code};
}

std::optional<std::string> linux_admin_outcome_text(const LinuxAdminRun& run, std::string_view failure)
{
    if (run.started && run.exit_code == 0)
        return std::nullopt;
    if (run.started && (run.exit_code == 126 || run.exit_code == 127))
        return std::string(linux_permission_refused_text);
    return std::string(failure);
}

} // namespace core
