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

/// A side window's QML root and the engine it was made on; the engine goes only when the last side window holding
/// it has gone, so declare it before the root.
struct SideWindowParts {
    std::shared_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> root;
};

/// Makes a side window of the shares browser from its QML file (its url in the Zorvik module) on the one engine all
/// side windows share, made on first use; none with the reason in `error` when it cannot be made. UI thread.
[[nodiscard]] std::optional<SideWindowParts> create_side_window(const QString& url, QString* error);

/// What both side window facades share: the window, its engine, show and hide. The typed members are each
/// facade's own.
class SideWindowFacade : public QObject, public WindowRootAccess
{
public:
    ~SideWindowFacade() override;

    [[nodiscard]] QQuickWindow* window() const;
    void show();
    void hide();

protected:
    explicit SideWindowFacade(SideWindowParts parts);

    [[nodiscard]] QObject* root_object() const override;
    [[nodiscard]] WindowImageProvider* image_store() const override;

private:
    std::shared_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_root;
};

} // namespace lib
