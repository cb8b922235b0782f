#pragma once

#include "core/sharing/share_records.h"

#include <map>
#include <string>
#include <vector>

namespace lib
{

/// The sharing pages' own data: the sample shared folders and printers (made in every mode, shown at start only in
/// demo mode) and the kinds of the other computers.
struct SharingState {
    std::vector<core::LocalShare> sample_shared_folders;
    core::PrintersAnswer sample_printers;
    /// Address to kind id, and "this" to this computer's kind.
    std::map<std::string, std::string> computer_kinds;
    /// The printers of the last network search (the sample ones in demo mode); rows of the page index it.
    std::vector<core::FoundPrinter> found_printers;
};

} // namespace lib
