#pragma once

// Each entry of shares_window_members.h expands in lib/window/window_facade.h: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_address_text()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "lib/shares_window/shares_window_members.h"
#include "lib/window/top_level_window.h"
#include "lib/window/window_facade.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// The Zorvik Shares window's facade: typed members over its QML root, and show and hide.
class SharesWindow : public TopLevelWindowFacade
{
    Q_OBJECT

public:
    ZORVIK_WINDOW_FACADE_MEMBERS(ZORVIK_SHARES_WINDOW_MEMBERS)

    [[nodiscard]] static const std::vector<WindowMember>& members();

    ~SharesWindow() override;

    /// Makes the window (not shown yet); none with the reason in `error` when it cannot be made.
    [[nodiscard]] static std::unique_ptr<SharesWindow> create(QString* error);

private:
    explicit SharesWindow(TopLevelWindowParts parts);

    ZORVIK_WINDOW_FACADE_MODELS(ZORVIK_SHARES_WINDOW_MEMBERS)
};

} // namespace lib
