#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lib
{

/// The sharing account's password rules and the making of the account; while none is installed the dialog says
/// making the account is not available. `check` gives none for an acceptable password, else the sentence; `create`
/// makes or updates the account and gives none or the failure sentence. `create` blocks and runs on a worker.
struct SharingAccountMaker {
    std::function<std::optional<std::string>(std::string_view password)> check;
    std::function<std::optional<std::string>(const std::string& account, const std::string& password)> create;
};

} // namespace lib
