#pragma once

#include <QString>

#include <memory>

namespace lib
{

struct SharesWindowSession;

/// Fetches an item when it is on another computer and opens it with the program the desktop has for it. UI thread.
void start_open_item(const std::shared_ptr<SharesWindowSession>& session, const std::string& name);

/// Fills and shows the open-with chooser for the file of an item row; folders and rows outside a share do
/// nothing. UI thread.
void show_open_with_chooser(const std::shared_ptr<SharesWindowSession>& session, int row);

/// Opens the chooser's file with its program number `row`. UI thread.
void open_with_chosen_program(const std::shared_ptr<SharesWindowSession>& session, int row);

/// Opens the place's folder, or at a computer its chosen share, in the system's file manager. UI thread.
void open_place_in_file_manager(const std::shared_ptr<SharesWindowSession>& session);

/// Opens the product's web site; any other address does nothing. UI thread.
void open_product_link(const std::shared_ptr<SharesWindowSession>& session, const QString& address);

} // namespace lib
