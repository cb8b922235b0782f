// libFuzzer target: the frame reader, the control-message readers and the address parser on hostile bytes.
#include "core/link/link_address.h"
#include "core/link/link_messages.h"
#include "core/link/link_session.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)core::parse_link_address(text);
    (void)core::read_hello_json(text);
    (void)core::read_welcome_json(text);
    (void)core::read_pake_msg_json(text);
    (void)core::read_proof_json(text);

    // The frame reader over a socket whose other end holds the input and then closes.
    int fds[2] = {-1, -1};
    if (size <= 60000 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
        core::LinkSocket reader(fds[0]);
        core::LinkSocket writer(fds[1]);
        if (!writer.write_all(data, size)) {
            writer.close();
            for (int i = 0; i < 4; ++i) {
                if (!core::read_frame(reader).ok())
                    break;
            }
        }
    }
    return 0;
}
