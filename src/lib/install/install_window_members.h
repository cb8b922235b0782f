#pragma once

// Each entry below expands in lib/window/window_facade.h into the facade's members: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_selected_kind()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include <QString>

/// The install window's members, in the entry kinds of `main_window_members.h`; `lib/window/window_facade.h` turns
/// them into the facade's methods.
// clang-format off
#define ZORVIK_INSTALL_WINDOW_MEMBERS(property, model, image, callback, result_callback) \
    /* who the install is for: 0 just for me, 1 everyone */ \
    property(selected_kind, int, 0) \
    /* the install folder for everyone, shown in the second card */ \
    property(everyone_folder, QString, "") \
    /* the already-installed note; empty when nothing is installed */ \
    property(installed_note, QString, "") \
    /* the install did not succeed */ \
    property(failed, bool, false) \
    /* the one install found: 0 just for me, 1 everyone; -1 none or both */ \
    property(installed_kind, int, -1) \
    /* the install's outcome sentence */ \
    property(result_text, QString, "") \
    /* the step shown: 0 choosing, 1 installing, 2 result */ \
    property(step, int, 0) \
    /* the version text */ \
    property(version, QString, "") \
    /* the user leaves the window (Cancel or Close) */ \
    callback(close_requested) \
    /* the user asks to install for that kind */ \
    callback(install, (int, kind))
// clang-format on
