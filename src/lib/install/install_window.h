#pragma once

// Each entry of install_window_members.h expands in lib/window/window_facade.h: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_selected_kind()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "lib/install/install_window_members.h"
#include "lib/window/top_level_window.h"
#include "lib/window/window_facade.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// The install window's facade: typed members over its QML root, and show and hide.
class InstallWindow : public TopLevelWindowFacade
{
    Q_OBJECT

public:
    ZORVIK_WINDOW_FACADE_MEMBERS(ZORVIK_INSTALL_WINDOW_MEMBERS)

    [[nodiscard]] static const std::vector<WindowMember>& members();

    ~InstallWindow() override;

    /// Makes the window (not shown yet); none with the reason in `error` when it cannot be made.
    [[nodiscard]] static std::unique_ptr<InstallWindow> create(QString* error);

private:
    explicit InstallWindow(TopLevelWindowParts parts);

    ZORVIK_WINDOW_FACADE_MODELS(ZORVIK_INSTALL_WINDOW_MEMBERS)
};

} // namespace lib
