#include "core/platform.h"

namespace core
{

std::optional<std::string> powershell_output(const std::string& script)
{
    // The PowerShell runner is not part of this build yet, so a script gives nothing and callers take their
    // no-output path.
    (void)script;
    return std::nullopt;
}

} // namespace core
