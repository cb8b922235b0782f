#include "lib/view/this_computer_os.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(ThisComputerOs, PrettyNameThenName)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"pretty name first",
            "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
            "Debian GNU/Linux 12 (bookworm)"},
        {"no pretty name falls back to the name", "ID=void\nNAME=\"Void\"\n", "Void"},
        {"an empty pretty name falls back to the name", "PRETTY_NAME=\"\"\nNAME=Gentoo\n", "Gentoo"},
        {"carriage returns and spaces are not kept",
            "PRETTY_NAME=\"openSUSE Tumbleweed\"  \r\n",
            "openSUSE Tumbleweed"},
        {"neither", "ID=x\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::os_release_name(c.text), c.expected);
    }
}

} // namespace
