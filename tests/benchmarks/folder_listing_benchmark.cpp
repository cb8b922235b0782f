#include "core/sharing/smbclient/smbclient_answers.h"
#include "lib/rows/share_item_row.h"
#include "lib/sharing/share_rows.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

// What the program does with smbclient's "ls" of a folder of 10,000 items once smbclient has ended: reading its
// lines into items in the window's order, and making the window's rows of them.

namespace
{

constexpr int item_count = 10000;

/// smbclient's "ls" of a folder of 10,000 items as a Samba server lists it: in no order, every fifth a folder.
std::string listing_text()
{
    std::string text = "  .                                   D        0  Wed Dec 16 04:42:20 2026\n"
                       "  ..                                  D        0  Wed Dec 16 04:42:20 2026\n";
    char line[160];
    for (int i = 0; i < item_count; ++i) {
        // A fixed stride through the names, so they come unsorted as a server's directory order does.
        const int number = (i * 7919) % item_count;
        const bool folder = number % 5 == 0;
        std::snprintf(line,
            sizeof line,
            "  Recording %05d%-20s  %s  %7d  Wed Dec 16 04:42:20 2026\n",
            number,
            folder ? "" : ".mp3",
            folder ? "D" : "A",
            folder ? 0 : number % 900 + 1);
        text += line;
    }
    text += "\n\t\t61252 blocks of size 1024. 5678 blocks available\n";
    return text;
}

void read_listing_of_10000(benchmark::State& state)
{
    const std::string text = listing_text();
    std::size_t items = 0;
    for (auto _ : state) {
        const std::vector<core::FolderItem> read = core::read_smbclient_listing(text);
        items = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(read_listing_of_10000)->Unit(benchmark::kMillisecond);

void rows_of_10000_items(benchmark::State& state)
{
    const std::vector<core::FolderItem> items = core::read_smbclient_listing(listing_text());
    for (auto _ : state) {
        const std::vector<lib::ShareItemRow> rows = lib::share_item_rows(items);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(rows_of_10000_items)->Unit(benchmark::kMillisecond);

} // namespace
