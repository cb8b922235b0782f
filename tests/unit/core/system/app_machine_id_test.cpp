#include "core/system/app_machine_id.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Expected values are HMAC-SHA-256 under the program's key computed with another implementation (Python's hmac),
// cut to the first 16 bytes.
TEST(AppSpecificMachineId, KeyedHashOfTheMachineId)
{
    struct Case {
        const char* name;
        std::string machine_id;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a machine id", "0123456789abcdef0123456789abcdef", "295312d347435378e0be4f36d8803622"},
        {"one digit changed changes it all", "0123456789abcdef0123456789abcdee", "303e5ad42227d54f7dbe91075d761b81"},
        {"empty text still hashes", "", "e746d7f673158b703a3f877f644bcb00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = core::app_specific_machine_id(c.machine_id);
        EXPECT_EQ(id, c.expected);
        EXPECT_EQ(core::app_specific_machine_id(c.machine_id), id) << "not the same value on every start";
        if (!c.machine_id.empty()) {
            EXPECT_EQ(id.find(c.machine_id.substr(0, 8)), std::string::npos) << "the machine id shows through";
        }
    }
}

} // namespace
