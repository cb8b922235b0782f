#pragma once

// Each entry below expands in lib/window/window_facade.h into the facade's members: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_address_text()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "lib/rows/share_item_row.h"
#include "lib/rows/sidebar_row.h"
#include "lib/rows/text_pair_row.h"
#include "lib/rows/text_row.h"

#include <QString>

/// The Zorvik Shares window's members, in the entry kinds of `main_window_members.h`; `lib/window/window_facade.h`
/// turns them into the facade's methods. `ui/shares_window/SharesWindow.qml` declares the same, in the same order.
// clang-format off
#define ZORVIK_SHARES_WINDOW_MEMBERS(property, model, image, callback, result_callback) \
    /* the about box of the shares module is shown */ \
    property(about_open, bool, false) \
    /* the address bar shows the typed address box instead of the path buttons */ \
    property(address_editing, bool, false) \
    /* the address box's text, two-way with the box */ \
    property(address_text, QString, "") \
    /* the version the about box shows after "Version " */ \
    property(version_text, QString, "") \
    /* a listing, search, opening, paste check or sign-out runs: place changes are off and the busy bar runs */ \
    property(busy, bool, false) \
    property(can_go_back, bool, false) \
    property(can_go_forward, bool, false) \
    /* Paste has something to paste */ \
    property(can_paste, bool, false) \
    /* the place is another computer or lies inside one: Sign in/Switch exists */ \
    property(on_other_computer, bool, false) \
    property(can_go_up, bool, false) \
    /* "Do the same for the rest" is ticked in the name-clash question */ \
    property(clash_apply_to_rest, bool, false) \
    /* more clashing items wait after the one asked about */ \
    property(clash_more_left, bool, false) \
    /* the parts of the place's location (first: location, second: label) */ \
    model(path_parts, TextPairRow) \
    /* the row the menu acts on; -1 the background */ \
    property(menu_item_index, int, -1) \
    property(menu_on_item, bool, false) \
    property(menu_open, bool, false) \
    property(menu_x, double, 0.0) \
    property(menu_y, double, 0.0) \
    /* the in-window dialog shown: "", "clash", "delete", "folder" or "helper" */ \
    property(dialog_kind, QString, "") \
    /* the question of the name-clash and delete dialogs */ \
    property(dialog_text, QString, "") \
    /* the rows of the place: computers, shares, or folders and files */ \
    model(items, ShareItemRow) \
    /* the new-folder name box, two-way */ \
    property(new_folder_name, QString, "") \
    /* the browser's own clipboard holds copied or cut items */ \
    property(clipboard_has_items, bool, false) \
    /* the place's title; the window's title is "Zorvik Shares - " and it */ \
    property(place_title, QString, "") \
    property(can_remember_sign_in, bool, false) \
    /* the line under the place title */ \
    property(hint_text, QString, "") \
    /* the sign-in dialog's attempt runs */ \
    property(sign_in_busy, bool, false) \
    property(sign_in_computer, QString, "") \
    property(sign_in_message, QString, "") \
    property(sign_in_share, QString, "") \
    property(sign_in_open, bool, false) \
    /* the sign-in dialog's password box, two-way */ \
    property(sign_in_password, QString, "") \
    property(sign_in_remember, bool, false) \
    /* the sign-in dialog's user box, two-way */ \
    property(sign_in_user, QString, "") \
    /* the place is one of this computer's own shared folders */ \
    property(browsing_this_computer, bool, false) \
    /* the message panel above the rows; empty hides it */ \
    property(list_message, QString, "") \
    /* the programs the open-with chooser offers */ \
    model(open_with_programs, TextRow) \
    property(open_with_open, bool, false) \
    /* how many leading rows of open_with_programs are suggested */ \
    property(open_with_suggested_count, int, 0) \
    property(open_with_file, QString, "") \
    property(selected_count, int, 0) \
    /* the user of the sign-in in use for the current computer; empty when none */ \
    property(signed_in_user, QString, "") \
    property(status_text, QString, "") \
    property(current_tab, int, 0) \
    model(tab_titles, TextRow) \
    /* the place is the list of computers that share folders */ \
    property(at_network_list, bool, false) \
    property(sidebar_visible, bool, true) \
    model(sidebar_rows, SidebarRow) \
    /* 0 Small, 1 Details, 2 Standard, 3 Tiles, 4 Large */ \
    property(view_mode, int, 1) \
    callback(fill_address) \
    callback(go_to_address, (QString, location)) \
    callback(confirm_delete) \
    callback(copy_selected) \
    callback(open_path_part, (QString, location)) \
    callback(cut_selected) \
    callback(go_back) \
    callback(go_forward) \
    callback(go_up) \
    callback(install_clipboard_helper) \
    callback(make_folder, (QString, name)) \
    callback(open_item, (int, row)) \
    callback(open_in_file_manager) \
    callback(open_web_link, (QString, address)) \
    callback(open_with_program, (int, row)) \
    callback(choose_program, (int, row)) \
    callback(paste) \
    callback(answer_clash, (int, answer), (bool, apply_to_rest)) \
    callback(save_view, (int, view_mode), (bool, sidebar_visible)) \
    callback(show_properties, (bool, for_selected)) \
    callback(refresh) \
    callback(delete_selected) \
    callback(select_all) \
    callback(select_item, (int, row), (bool, toggle)) \
    callback(share_a_folder) \
    callback(sign_in, (QString, computer), (QString, share), (QString, user), (QString, password), (bool, remember)) \
    callback(sign_out) \
    callback(open_sign_in) \
    callback(close_tab, (int, tab)) \
    callback(new_tab) \
    callback(switch_tab, (int, tab)) \
    callback(open_sidebar_place, (QString, location)) \
    callback(refresh_sidebar) \
    callback(toggle_sidebar_entry, (QString, location))
// clang-format on
