#pragma once

// Each entry of properties_window_members.h expands in lib/window/window_facade.h: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_heading()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "lib/shares_side_windows/properties_window_members.h"
#include "lib/shares_side_windows/side_window_facade.h"
#include "lib/window/window_facade.h"

#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// The Properties window's facade: typed members over its QML root.
class PropertiesWindow : public TopLevelWindowFacade
{
public:
    ZORVIK_WINDOW_FACADE_MEMBERS(ZORVIK_PROPERTIES_WINDOW_MEMBERS)

    [[nodiscard]] static const std::vector<WindowMember>& members();

    ~PropertiesWindow() override;

    /// Makes the window (not shown yet) on the side windows' engine; none with the reason in `error`.
    [[nodiscard]] static std::unique_ptr<PropertiesWindow> create(QString* error);

private:
    explicit PropertiesWindow(TopLevelWindowParts parts);

    ZORVIK_WINDOW_FACADE_MODELS(ZORVIK_PROPERTIES_WINDOW_MEMBERS)
};

} // namespace lib
