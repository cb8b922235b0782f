#include "core/devices/device_history.h"

#include "core/link/link_session.h"
#include "core/store/atomic_file.h"
#include "core/store/damaged_file.h"
#include "core/store/file_read.h"
#include "core/store/json_record.h"
#include "core/text/peer_text.h"

#include <algorithm>
#include <set>

namespace core
{

namespace
{

constexpr std::string_view change_kind_words[] = {"new", "joined", "left"};

bool read_log(const JsonNode& node, DeviceLog& log)
{
    JsonNode scratch;
    const JsonNode* object =
        record_object(node, {"name", "ip", "first_seen", "last_seen", "online", "joins", "online_secs"}, 4, scratch);
    if (!object)
        return false;
    RecordReader r(*object);
    r.text("name", log.name);
    r.text("ip", log.ip);
    r.number_u64("first_seen", log.first_seen, Need::Required);
    r.number_u64("last_seen", log.last_seen, Need::Required);
    r.flag("online", log.online);
    r.number_u32("joins", log.joins);
    r.number_u64("online_secs", log.online_secs);
    return r.ok();
}

bool read_kind(const JsonNode& node, HistoryEvent::Kind& kind)
{
    std::string word;
    if (node.kind == JsonKind::Text) {
        word = node.text;
    } else if (node.kind == JsonKind::Object && node.keys.size() == 1 && node.items[0].kind == JsonKind::Null) {
        word = node.keys[0];
    } else {
        return false;
    }
    for (std::size_t i = 0; i < std::size(change_kind_words); ++i) {
        if (word == change_kind_words[i]) {
            kind = static_cast<HistoryEvent::Kind>(i);
            return true;
        }
    }
    return false;
}

bool read_event(const JsonNode& node, HistoryEvent& event)
{
    JsonNode scratch;
    const JsonNode* object = record_object(node, {"t", "key", "name", "kind"}, 4, scratch);
    if (!object)
        return false;
    RecordReader r(*object);
    r.number_u64("t", event.t, Need::Required);
    r.text("key", event.key, Need::Required);
    r.text("name", event.name, Need::Required);
    const JsonNode* kind = r.field("kind", Need::Required);
    return r.ok() && kind && read_kind(*kind, event.kind);
}

bool read_history(const JsonNode& node, History& history)
{
    JsonNode scratch;
    const JsonNode* object = record_object(node, {"devices", "events", "last_look"}, 0, scratch);
    if (!object)
        return false;
    RecordReader r(*object);
    const JsonNode* devices = r.field("devices");
    const JsonNode* events = r.field("events");
    r.number_u64("last_look", history.last_look);
    if (!r.ok())
        return false;
    if (devices) {
        if (devices->kind != JsonKind::Object)
            return false;
        for (std::size_t i = 0; i < devices->items.size(); ++i) {
            DeviceLog log;
            if (!read_log(devices->items[i], log))
                return false;
            history.devices.insert_or_assign(devices->keys[i], std::move(log));
        }
    }
    if (events) {
        if (events->kind != JsonKind::List)
            return false;
        for (const JsonNode& item : events->items) {
            HistoryEvent event;
            if (!read_event(item, event))
                return false;
            history.events.push_back(std::move(event));
        }
    }
    return true;
}

void tidy(History& history)
{
    std::map<std::string, DeviceLog> devices;
    std::size_t examined = 0;
    for (auto& [key, log] : history.devices) {
        if (examined++ == max_history_devices)
            break;
        std::string cleaned = clean_peer_text(key);
        if (cleaned.empty())
            continue;
        log.name = clean_peer_text(log.name);
        log.ip = clean_peer_text(log.ip);
        devices.insert_or_assign(std::move(cleaned), std::move(log));
    }
    history.devices = std::move(devices);
    for (HistoryEvent& event : history.events) {
        event.key = clean_peer_text(event.key);
        event.name = clean_peer_text(event.name);
    }
    if (history.events.size() > max_history_events)
        history.events.erase(history.events.begin(),
            history.events.end() - static_cast<std::ptrdiff_t>(max_history_events));
}

void append_event(History& history, HistoryEvent event)
{
    history.events.push_back(std::move(event));
    if (history.events.size() > max_history_events)
        history.events.erase(history.events.begin(),
            history.events.end() - static_cast<std::ptrdiff_t>(max_history_events));
}

} // namespace

std::optional<HistoryStore> read_history_json(std::string_view text)
{
    auto tree = parse_json_strict(text);
    if (!tree.value)
        return std::nullopt;
    JsonNode scratch;
    const JsonNode* object = record_object(*tree.value, {"networks"}, 0, scratch);
    if (!object)
        return std::nullopt;
    RecordReader r(*object);
    const JsonNode* networks = r.field("networks");
    if (!r.ok())
        return std::nullopt;
    HistoryStore store;
    if (networks) {
        if (networks->kind != JsonKind::Object)
            return std::nullopt;
        for (std::size_t i = 0; i < networks->items.size(); ++i) {
            History history;
            if (!read_history(networks->items[i], history))
                return std::nullopt;
            store.networks.insert_or_assign(networks->keys[i], std::move(history));
        }
    }
    for (auto& [key, history] : store.networks)
        tidy(history);
    return store;
}

HistoryStore history_from_json(std::string_view text)
{
    return read_history_json(text).value_or(HistoryStore{});
}

HistoryStore load_history(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const auto file = read_file_bytes(path, max_history_file_size);
    if (file.value) {
        if (auto store = read_history_json(*file.value))
            return std::move(*store);
    } else {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error || size <= max_history_file_size)
            return {}; // unreadable for another reason (no right): left as it is
    }
    // Kept for the user instead of being replaced by the next save.
    (void)move_damaged_aside(path);
    return {};
}

std::string history_to_json(const HistoryStore& store)
{
    std::string out = "{\"networks\":{";
    bool first_network = true;
    for (const auto& [network, history] : store.networks) {
        if (!first_network)
            out += ',';
        first_network = false;
        append_json_string(out, network);
        out += ":{\"devices\":{";
        bool first_device = true;
        for (const auto& [key, log] : history.devices) {
            if (!first_device)
                out += ',';
            first_device = false;
            append_json_string(out, key);
            out += ":{\"name\":";
            append_json_string(out, log.name);
            out += ",\"ip\":";
            append_json_string(out, log.ip);
            out += ",\"first_seen\":" + std::to_string(log.first_seen);
            out += ",\"last_seen\":" + std::to_string(log.last_seen);
            out += log.online ? ",\"online\":true" : ",\"online\":false";
            out += ",\"joins\":" + std::to_string(log.joins);
            out += ",\"online_secs\":" + std::to_string(log.online_secs);
            out += '}';
        }
        out += "},\"events\":[";
        for (std::size_t i = 0; i < history.events.size(); ++i) {
            const HistoryEvent& event = history.events[i];
            out += i ? ",{\"t\":" : "{\"t\":";
            out += std::to_string(event.t);
            out += ",\"key\":";
            append_json_string(out, event.key);
            out += ",\"name\":";
            append_json_string(out, event.name);
            out += ",\"kind\":\"";
            out += change_kind_words[static_cast<std::size_t>(event.kind)];
            out += "\"}";
        }
        out += "],\"last_look\":" + std::to_string(history.last_look) + '}';
    }
    out += "}}";
    return out;
}

std::error_code save_history(const HistoryStore& store, const std::filesystem::path& path)
{
    return write_file_atomically(path, history_to_json(store));
}

History& network_history_entry(HistoryStore& store, std::string_view key)
{
    const std::string cleaned = clean_peer_text(key);
    if (auto found = store.networks.find(cleaned); found != store.networks.end())
        return found->second;
    if (store.networks.size() >= max_history_networks) {
        // Map order makes the first of equal last looks the one whose key sorts first.
        auto oldest = std::min_element(store.networks.begin(), store.networks.end(), [](const auto& a, const auto& b) {
            return a.second.last_look < b.second.last_look;
        });
        store.networks.erase(oldest);
    }
    return store.networks[cleaned];
}

bool history_event_apply(History& history, std::uint64_t now, const std::vector<HistoryScanEntry>& entries)
{
    std::uint64_t gap = 0;
    if (history.last_look != 0)
        gap = std::min(now > history.last_look ? now - history.last_look : 0, max_history_gap_secs);
    bool changed = now != history.last_look;
    const std::size_t start_count = history.devices.size();
    std::set<std::string> seen;
    for (const HistoryScanEntry& entry : entries) {
        const std::string key = clean_peer_text(entry.key);
        if (key.empty())
            continue;
        seen.insert(key);
        const std::string name = clean_peer_text(entry.name);
        const std::string ip = clean_peer_text(entry.ip);
        if (auto found = history.devices.find(key); found != history.devices.end()) {
            DeviceLog& log = found->second;
            if (log.name != name || log.ip != ip) {
                log.name = name;
                log.ip = ip;
                changed = true;
            }
            if (entry.online) {
                log.last_seen = now;
                if (log.online) {
                    log.online_secs += gap;
                } else {
                    log.online = true;
                    ++log.joins;
                    append_event(history, HistoryEvent{now, key, log.name, HistoryEvent::Kind::Joined});
                }
                changed = true;
            } else if (log.online) {
                log.online = false;
                append_event(history, HistoryEvent{now, key, log.name, HistoryEvent::Kind::Left});
                changed = true;
            }
            continue;
        }
        if (history.devices.size() >= max_history_devices)
            continue;
        history.devices.emplace(key, DeviceLog{name, ip, now, now, entry.online, 0, 0});
        if (start_count != 0)
            append_event(history, HistoryEvent{now, key, name, HistoryEvent::Kind::New});
        changed = true;
    }
    for (auto& [key, log] : history.devices) {
        if (log.online && !seen.contains(key)) {
            log.online = false;
            append_event(history, HistoryEvent{now, key, log.name, HistoryEvent::Kind::Left});
            changed = true;
        }
    }
    history.last_look = now;
    return changed;
}

std::vector<std::pair<std::string, const DeviceLog*>> history_devices_in_order(const History& history)
{
    std::vector<std::pair<std::string, const DeviceLog*>> out;
    out.reserve(history.devices.size());
    for (const auto& [key, log] : history.devices)
        out.emplace_back(key, &log);
    std::stable_sort(out.begin(), out.end(), history_device_order);
    return out;
}

bool history_device_order(const std::pair<std::string, const DeviceLog*>& a,
    const std::pair<std::string, const DeviceLog*>& b)
{
    if (a.second->online != b.second->online)
        return a.second->online;
    if (a.second->last_seen != b.second->last_seen)
        return a.second->last_seen > b.second->last_seen;
    return a.second->name < b.second->name;
}

std::vector<std::string> left_device_keys(const std::map<std::string, DeviceLog>& logs,
    const std::vector<std::string>& seen_keys)
{
    std::vector<std::string> left;
    for (const auto& [key, log] : logs) {
        if (log.online && std::find(seen_keys.begin(), seen_keys.end(), key) == seen_keys.end())
            left.push_back(key);
    }
    return left;
}

bool forget_device_history(History& history, std::string_view key)
{
    const bool removed_log = history.devices.erase(std::string(key)) > 0;
    const auto before = history.events.size();
    std::erase_if(history.events, [&](const HistoryEvent& event) {
        return event.key == key;
    });
    return removed_log || history.events.size() != before;
}

} // namespace core
