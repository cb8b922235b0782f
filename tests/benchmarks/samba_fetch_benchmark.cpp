#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/share_copy.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The share the Samba benchmark script serves: ZORVIK_SAMBA_ADDRESS names its address; without it nothing runs.
const char* samba_address()
{
    return std::getenv("ZORVIK_SAMBA_ADDRESS");
}

fs::path fresh_target()
{
    const fs::path target = fs::temp_directory_path() / "zorvik-samba-fetch";
    fs::remove_all(target);
    fs::create_directories(target);
    return target;
}

// One large file from the share to a local folder.
void samba_fetch_large_file(benchmark::State& state)
{
    if (!samba_address()) {
        state.SkipWithError("ZORVIK_SAMBA_ADDRESS is not set");
        return;
    }
    const auto ops = core::make_remote_file_ops(core::JobControl{});
    const core::RemoteFolder share{samba_address(), "Public", {}, std::nullopt};
    for (auto _ : state) {
        const fs::path target = fresh_target();
        const auto fetched = ops->fetch(share, "large.bin", target / "large.bin", {});
        if (!fetched.ok())
            state.SkipWithError(fetched.error.c_str());
    }
}
BENCHMARK(samba_fetch_large_file)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A folder of many small files, whole, as a paste brings it down.
void samba_fetch_small_files(benchmark::State& state)
{
    if (!samba_address()) {
        state.SkipWithError("ZORVIK_SAMBA_ADDRESS is not set");
        return;
    }
    const auto ops = core::make_remote_file_ops(core::JobControl{});
    const core::RemoteFolder share{samba_address(), "Public", {}, std::nullopt};
    for (auto _ : state) {
        const fs::path target = fresh_target();
        const auto fetched = core::copy_items({}, *ops, share, {{"small", true}}, target, {});
        if (!fetched.ok())
            state.SkipWithError(fetched.error.c_str());
    }
}
BENCHMARK(samba_fetch_small_files)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
