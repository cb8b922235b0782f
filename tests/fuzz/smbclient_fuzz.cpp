// libFuzzer target: the readers of smbclient's answers (folder listings, share lists, error words, "allinfo" and
// "du" totals) on hostile bytes, as another computer's server may make smbclient print them.
#include "core/sharing/item_sizes.h"
#include "core/sharing/smbclient/smbclient_answers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)core::read_smbclient_listing(text);
    (void)core::read_share_list_lines(text);
    (void)core::smbclient_error_text(text);
    (void)core::share_list_error_text(text);
    (void)core::read_du_total(text);
    (void)core::read_unsigned_number(text);
    std::vector<core::PropertyRow> rows;
    core::add_allinfo_rows(text, size % 2 == 0, rows);
    return 0;
}
