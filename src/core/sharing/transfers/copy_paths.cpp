#include "core/sharing/transfers/copy_paths.h"

namespace core
{

RemoteFolder child_of(const RemoteFolder& folder, const std::string& name)
{
    RemoteFolder child = folder;
    child.folders.push_back(name);
    return child;
}

} // namespace core
