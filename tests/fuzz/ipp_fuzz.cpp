// libFuzzer target: the readers of a print server's IPP answers (the HTTP answer and its body) and of `net view`
// output, on hostile bytes.
#include "core/sharing/printers/ipp_printers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)core::read_ipp_http_answer(text);
    (void)core::read_ipp_printer_names(text);
    (void)core::read_net_view_printers(text);
    return 0;
}
