#include "core/link/link_records.h"

#include "core/link/link_session.h"
#include "core/link/link_state.h"
#include "core/store/config_merge.h"
#include "core/system/this_pc_kind.h"
#include "core/text/unicode_text.h"

namespace core
{

std::string this_computer_kind(LinkState&)
{
    return this_pc_kind();
}

Config own_config_copy(LinkState& state)
{
    std::lock_guard lock(state.records->lock);
    return state.records->config;
}

LinkStatus send_config(LinkSession& session, const Config& config)
{
    const std::string text = config_to_json(config);
    if (text.size() > config_limit)
        return link_protocol_error("configuration is too large to link");
    if (text.empty())
        return LinkDone{};
    return send_chunks(session,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

LinkResult<Config> receive_config(LinkSession& session)
{
    auto bytes = receive_chunks(session, config_limit);
    if (!bytes.ok())
        return bytes.error();
    const std::string_view text(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
    if (!is_valid_utf8(text))
        return link_protocol_error("unreadable configuration");
    auto config = config_from_json(text);
    if (!config)
        return link_protocol_error("invalid configuration");
    return std::move(*config);
}

Config merge_received_config(LinkState& state, const Config& received)
{
    std::lock_guard lock(state.records->lock);
    merge_network_config(state.records->config, received);
    return state.records->config;
}

} // namespace core
