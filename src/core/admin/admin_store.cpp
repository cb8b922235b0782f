#include "core/admin/admin_store.h"

#include "core/admin/password_rules.h"
#include "core/crypto/password_hash.h"
#include "core/store/atomic_file.h"
#include "core/store/file_read.h"
#include "core/store/json_record.h"
#include "core/text/hex_text.h"

namespace core
{

namespace
{

constexpr std::string_view recovery_alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t recovery_code_chars = 20;
constexpr std::size_t admin_min_chars = 6;
constexpr std::size_t salt_bytes = 16;

void read_admin(RecordReader& reader, AdminFile& out)
{
    reader.number_u32("version", out.version, Need::Required);
    reader.number_u32("iterations", out.iterations, Need::Required);
    reader.text("salt", out.salt, Need::Required);
    reader.text("hash", out.hash, Need::Required);
    reader.text("recovery_salt", out.recovery_salt, Need::Required);
    reader.text("recovery_hash", out.recovery_hash, Need::Required);
}

void write_admin(PrettyWriter& writer, const AdminFile& in)
{
    writer.number_field("version", in.version);
    writer.number_field("iterations", in.iterations);
    writer.text_field("salt", in.salt);
    writer.text_field("hash", in.hash);
    writer.text_field("recovery_salt", in.recovery_salt);
    writer.text_field("recovery_hash", in.recovery_hash);
}

bool derives(std::string_view secret,
    const std::string& salt_hex,
    const std::string& hash_hex,
    std::uint32_t iterations)
{
    const auto salt = hex_decode(salt_hex);
    const auto hash = hex_decode(hash_hex);
    if (!salt || !hash)
        return false;
    Digest derived;
    derive_password_hash(secret, *salt, iterations, derived);
    // Any stored length other than a digest's is a mismatch; the comparison itself then runs in constant time.
    return constant_time_equal(derived.data(), derived.size(), hash->data(), hash->size());
}

std::string derive_hex(std::string_view secret, const Bytes& salt, std::uint32_t iterations)
{
    Digest derived;
    derive_password_hash(secret, salt, iterations, derived);
    std::string hex;
    append_hex_lower(hex, derived.data(), derived.size());
    return hex;
}

std::optional<std::string> write_record_file(const std::optional<std::filesystem::path>& path, const AdminFile& record)
{
    if (!path)
        return std::nullopt;
    if (write_file_atomically(*path, admin_file_to_json(record), FileAccess::OwnerOnly))
        return std::string("Could not save the admin password.");
    return std::nullopt;
}

// Sets a new password and recovery code in a copy, writes it, and only then takes it into the store.
Result<std::string> set_password(AdminStore& store, std::string_view new_password)
{
    if (auto broken = check_new_password(new_password, admin_min_chars, "admin password"))
        return {std::nullopt, std::move(*broken)};
    const auto salt = random_bytes(salt_bytes);
    const auto recovery_salt = random_bytes(salt_bytes);
    auto code = make_recovery_code();
    AdminFile record;
    record.version = 1;
    record.iterations = store.new_iterations;
    record.salt = hex_lower(salt);
    record.hash = derive_hex(new_password, salt, record.iterations);
    record.recovery_salt = hex_lower(recovery_salt);
    record.recovery_hash = derive_hex(normalize_recovery_code(code), recovery_salt, record.iterations);
    if (auto failed = write_record_file(store.path, record))
        return {std::nullopt, std::move(*failed)};
    store.record = std::move(record);
    return {std::move(code), {}};
}

} // namespace

std::filesystem::path admin_file_path(const std::filesystem::path& folder)
{
    return folder / "admin.json";
}

AdminStore admin_file_load(const std::optional<std::filesystem::path>& path)
{
    AdminStore store;
    store.path = path;
    if (!path)
        return store;
    // A save cut short by a power cut, or a file that cannot be read, must not open every change: locked.
    const auto damaged = [&store] {
        store.damaged = true;
        store.record = AdminFile{};
        return store;
    };
    std::error_code status_error;
    if (std::filesystem::symlink_status(*path, status_error).type() == std::filesystem::file_type::not_found)
        return store;
    auto bytes = read_file_bytes(*path);
    if (!bytes.value)
        return damaged();
    auto read = read_record<AdminFile>(*bytes.value, read_admin);
    if (!read.value)
        return damaged();
    const auto& record = *read.value;
    if (record.version != 1 || record.iterations == 0 || !hex_decode(record.salt) || !hex_decode(record.hash))
        return store;
    store.record = std::move(read.value);
    return store;
}

std::string admin_file_to_json(const AdminFile& record)
{
    return write_record(record, write_admin);
}

bool admin_password_matches(const AdminStore& store, std::string_view typed)
{
    if (!store.record || store.damaged)
        return false;
    return derives(typed, store.record->salt, store.record->hash, store.record->iterations);
}

bool admin_recovery_code_matches(const AdminStore& store, std::string_view typed)
{
    if (!store.record || store.damaged)
        return false;
    const auto code = normalize_recovery_code(typed);
    if (code.size() != recovery_code_chars)
        return false;
    return derives(code, store.record->recovery_salt, store.record->recovery_hash, store.record->iterations);
}

Result<std::string> admin_password_set(AdminStore& store, std::string_view new_password)
{
    if (store.damaged)
        return {std::nullopt, std::string(admin_file_damaged_text)};
    return set_password(store, new_password);
}

std::optional<std::string>
admin_password_store(AdminStore& store, std::string_view current, std::string_view new_password)
{
    if (!admin_password_matches(store, current))
        return std::string("The current admin password is not right.");
    if (auto broken = check_new_password(new_password, admin_min_chars, "admin password"))
        return broken;
    AdminFile record = *store.record;
    const auto salt = random_bytes(salt_bytes);
    record.salt = hex_lower(salt);
    record.hash = derive_hex(new_password, salt, record.iterations);
    if (auto failed = write_record_file(store.path, record))
        return failed;
    store.record = std::move(record);
    return std::nullopt;
}

Result<std::string>
admin_reset_with_recovery_code(AdminStore& store, std::string_view code, std::string_view new_password)
{
    if (!admin_recovery_code_matches(store, code))
        return {std::nullopt, "That recovery code is not right."};
    return set_password(store, new_password);
}

Result<std::string> admin_recovery_code_renew(AdminStore& store)
{
    if (!store.record)
        return {std::nullopt, "No admin password is set."};
    AdminFile record = *store.record;
    const auto recovery_salt = random_bytes(salt_bytes);
    auto code = make_recovery_code();
    record.recovery_salt = hex_lower(recovery_salt);
    record.recovery_hash = derive_hex(normalize_recovery_code(code), recovery_salt, record.iterations);
    if (auto failed = write_record_file(store.path, record))
        return {std::nullopt, std::move(*failed)};
    store.record = std::move(record);
    return {std::move(code), {}};
}

std::optional<std::string> admin_state_clear(AdminStore& store)
{
    if (store.path) {
        std::error_code error;
        std::filesystem::remove(*store.path, error);
        if (error)
            return std::string("Could not remove the admin password file.");
    }
    store.record.reset();
    return std::nullopt;
}

std::optional<std::string> admin_file_write(const AdminStore& store)
{
    if (store.damaged)
        return std::string(admin_file_damaged_text);
    if (!store.record)
        return std::nullopt;
    return write_record_file(store.path, *store.record);
}

std::string normalize_recovery_code(std::string_view typed)
{
    std::string code;
    for (const char c : typed) {
        if (c >= 'a' && c <= 'z')
            code.push_back(static_cast<char>(c - 'a' + 'A'));
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            code.push_back(c);
    }
    return code;
}

std::string make_recovery_code()
{
    const auto bytes = random_bytes(recovery_code_chars);
    std::string code;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 5 == 0)
            code.push_back('-');
        code.push_back(recovery_alphabet[bytes[i] & 0x1F]);
    }
    return code;
}

void admin_unlock_now(AdminDeadline& deadline, std::chrono::steady_clock::time_point now)
{
    deadline = now + admin_unlock_span;
}

void admin_unlock_extend(AdminDeadline& deadline, std::chrono::steady_clock::time_point now)
{
    if (deadline && now < *deadline)
        deadline = now + admin_unlock_span;
}

} // namespace core
