#pragma once

// Each entry below expands in lib/window/window_facade.h into the facade's members: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_all_paused()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "lib/rows/transfer_row.h"

/// The Transfers window's members, in the entry kinds of `main_window_members.h`; `lib/window/window_facade.h` turns
/// them into the facade's methods.
// clang-format off
#define ZORVIK_TRANSFERS_WINDOW_MEMBERS(property, model, image, callback, result_callback) \
    /* every unfinished transfer is paused: the middle button reads "Resume all" */ \
    property(all_paused, bool, false) \
    /* 0 while nothing is copied; 1, 2, 3 in turn while a transfer runs */ \
    property(activity_phase, int, 0) \
    /* one row per transfer, in the list's order */ \
    model(transfers, ::lib::TransferRow) \
    /* a row's Cancel: the row's id */ \
    callback(cancel_one, (int, id)) \
    /* "Cancel all" */ \
    callback(cancel_all) \
    /* "Clear finished" */ \
    callback(clear_finished) \
    /* a row's Pause or Resume: the row's id */ \
    callback(toggle_pause, (int, id)) \
    /* "Pause all" or "Resume all" */ \
    callback(toggle_pause_all)
// clang-format on
