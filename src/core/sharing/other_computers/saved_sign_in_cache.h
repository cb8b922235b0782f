#pragma once

#include "core/sharing/share_records.h"
#include "core/system/job_control.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace core
{

/// The saved sign-ins this program has already looked up, kept in memory for the rest of the run, so opening a
/// folder of a computer reads the store (the desktop keyring, through a program run each time) once per computer
/// and not on every open. Saving or forgetting a sign-in through this program updates what is kept; a full read
/// of the store renews it. Thread-safe.
class SavedSignInCache
{
public:
    /// Every saved sign-in of the store, by address, read under the control of the job that asks (blocking; never
    /// fails): none when its stop ended the read before the store answered.
    using StoreRead = std::function<std::optional<std::map<std::string, SignIn>>(const JobControl&)>;

    explicit SavedSignInCache(StoreRead read_store);

    /// The sign-in saved for `address`, or none. Reads the store only when `address` was not looked up before,
    /// blocking then until the store answers or `control` asks to stop: a read the stop ended finds none and keeps
    /// nothing, so the next look-up reads the store again.
    [[nodiscard]] std::optional<SignIn> find(const std::string& address, const JobControl& control);

    /// A sign-in was saved for `address`.
    void saved(const std::string& address, const SignIn& sign_in);
    /// The saved sign-in of `address` was forgotten (none is offered again, even should the store still hold it).
    void forgotten(const std::string& address);
    /// The store may or may not hold a sign-in for `address` now (a save that failed): the next look-up reads it.
    void unsure(const std::string& address);
    /// The one kept for this program, reading the desktop keyring (or the protected file on Windows).
    [[nodiscard]] static SavedSignInCache& shared();

private:
    /// Takes every address of a full read of the store, begun while the kept sign-ins were as `version` says; a read
    /// begun before a save or forget is not taken.
    void renew(const std::map<std::string, SignIn>& all, std::uint64_t version);

    StoreRead m_read_store;
    mutable std::mutex m_mutex;
    /// Every address looked up, with its saved sign-in or none.
    std::map<std::string, std::optional<SignIn>> m_known;
    /// Counts the changes the program made, so a read begun before one never undoes it.
    std::uint64_t m_version = 0;
};

} // namespace core
