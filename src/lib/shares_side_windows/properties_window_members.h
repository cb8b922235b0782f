#pragma once

// Each entry below expands in lib/window/window_facade.h into the facade's members: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_heading()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "lib/rows/text_pair_row.h"

#include <QString>

/// The Properties window's members, in the entry kinds of `main_window_members.h`; `lib/window/window_facade.h` turns
/// them into the facade's methods.
// clang-format off
#define ZORVIK_PROPERTIES_WINDOW_MEMBERS(property, model, image, callback, result_callback) \
    /* the heading: "<name> Properties" for one item, "<count> items" for several */ \
    property(heading, QString, "") \
    /* the facts shown, one line each: `first` the label, `second` the value */ \
    model(detail_rows, ::lib::TextPairRow) \
    /* the Close button was pressed */ \
    callback(close_clicked)
// clang-format on
