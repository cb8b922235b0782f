#pragma once

#include "core/config_save.h"
#include "core/link_state.h"

#include <cstdint>
#include <string_view>

namespace lib
{

/// Adds the two sample linked computers to the Link state's peer book.
void add_demo_link_peers(core::LinkState& link, std::uint64_t now);

/// Writes the sample names, marks and computer reports into the configuration of the network `network_key`,
/// adding that network when it is missing. Every record is written by "demo".
void fill_demo_records(core::SharedConfig& shared, std::string_view network_key, std::uint64_t now);

} // namespace lib
