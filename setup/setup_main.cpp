#include "setup_run.h"

#include <cstddef>
#include <span>

// The program file, carried whole in the read-only data (setup_payload.cpp).
extern "C" const std::byte zorvik_setup_payload_begin[];
extern "C" const std::byte zorvik_setup_payload_end[];

namespace
{

int run()
{
    const std::span<const std::byte> payload(zorvik_setup_payload_begin, zorvik_setup_payload_end);
    return setup::run_setup(payload, setup::system_temporary_folder());
}

} // namespace

#ifdef _WIN32
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return run();
}
#else
// Any arguments are ignored: the child gets "--install" alone.
int main()
{
    return run();
}
#endif
