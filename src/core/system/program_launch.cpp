#include "core/system/program_launch.h"

#include "core/system/process_run.h"

namespace core
{

namespace
{

std::optional<std::string> launch(const std::string& program, const std::vector<std::string>& arguments, OutputUse use)
{
    ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.output = use;
    request.errors = use;
    request.mode = ProcessMode::Detached;
    ProcessResult run = run_process(request);
    if (run.started)
        return std::nullopt;
    return std::move(run.start_error);
}

} // namespace

std::optional<std::string> launch_program(const std::string& program, const std::vector<std::string>& arguments)
{
    return launch(program, arguments, OutputUse::Keep);
}

std::optional<std::string> launch_program_silently(const std::string& program,
    const std::vector<std::string>& arguments)
{
    return launch(program, arguments, OutputUse::Drop);
}

} // namespace core
