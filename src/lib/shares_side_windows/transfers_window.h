#pragma once

// Each entry of transfers_window_members.h expands in lib/window/window_facade.h: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_all_paused()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "lib/shares_side_windows/side_window_facade.h"
#include "lib/shares_side_windows/transfers_window_members.h"
#include "lib/window/window_facade.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace lib
{

/// The Transfers window's facade: typed members over its QML root, and its activity picture.
class TransfersWindow : public TopLevelWindowFacade
{
public:
    ZORVIK_WINDOW_FACADE_MEMBERS(ZORVIK_TRANSFERS_WINDOW_MEMBERS)

    [[nodiscard]] static const std::vector<WindowMember>& members();

    ~TransfersWindow() override;

    /// Makes the window (not shown yet) on the side windows' engine; none with the reason in `error`.
    [[nodiscard]] static std::unique_ptr<TransfersWindow> create(QString* error);

    /// Sets `activity_phase` and the window's icon to the matching activity picture; nothing when that phase is
    /// shown already.
    void show_activity_phase(int phase);

    /// Puts `rows` in the window's list, changing only the rows that differ from the shown ones (and adding or
    /// removing the rest), so the rows that stay keep their items and the window is sent nothing when nothing
    /// changed.
    void show_transfer_rows(std::vector<TransferRow> rows);

private:
    explicit TransfersWindow(TopLevelWindowParts parts);

    /// The phase whose picture the window shows; none before the first.
    std::optional<int> m_shown_phase;

    ZORVIK_WINDOW_FACADE_MODELS(ZORVIK_TRANSFERS_WINDOW_MEMBERS)
};

} // namespace lib
