#pragma once

#include "lib/window/window_root_access.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>
#include <optional>

namespace lib
{

/// A top-level window's QML root and the engine it was made on; the engine is declared first so the root goes
/// before it.
struct TopLevelWindowParts {
    std::shared_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> root;
};

/// Where a top-level window comes from: its QML file's url in the Zorvik module, its icon, and what the error
/// calls it when the file makes no window.
struct TopLevelWindowSource {
    QString url;
    QString icon_path;
    QString name;
};

/// An application engine of the window's own, importing the Zorvik module. UI thread.
[[nodiscard]] std::shared_ptr<QQmlEngine> own_window_engine();

/// Makes the window (not shown yet) on `engine`; none with the reason in `error` when it cannot be made. UI thread.
[[nodiscard]] std::optional<TopLevelWindowParts>
create_top_level_window(std::shared_ptr<QQmlEngine> engine, const TopLevelWindowSource& source, QString* error);

/// What every top-level window facade but the main window's shares: the window, its engine, show and hide. The
/// typed members are each facade's own.
class TopLevelWindowFacade : public QObject, public WindowRootAccess
{
public:
    ~TopLevelWindowFacade() override;

    [[nodiscard]] QQuickWindow* window() const;
    void show();
    void hide();

protected:
    explicit TopLevelWindowFacade(TopLevelWindowParts parts);

    /// Each facade calls it first in its destructor: the root goes before the models its bindings read.
    void destroy_root();

    [[nodiscard]] QObject* root_object() const override;
    [[nodiscard]] WindowImageProvider* image_store() const override;

private:
    std::shared_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_root;
};

} // namespace lib
