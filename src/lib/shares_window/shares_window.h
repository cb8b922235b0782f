#pragma once

#include "lib/shares_window/shares_window_members.h"
#include "lib/window/window_facade.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QQmlApplicationEngine;
class QQuickWindow;

namespace lib
{

class WindowImageProvider;

/// The Zorvik Shares window's facade: typed members over its QML root, and show and hide.
class SharesWindow : public QObject, public WindowRootAccess
{
    Q_OBJECT

public:
    ZORVIK_WINDOW_FACADE_MEMBERS(ZORVIK_SHARES_WINDOW_MEMBERS)

    [[nodiscard]] static const std::vector<WindowMember>& members();

    ~SharesWindow() override;

    /// Makes the window (not shown yet); none with the reason in `error` when it cannot be made.
    [[nodiscard]] static std::unique_ptr<SharesWindow> create(QString* error);

    [[nodiscard]] QQuickWindow* window() const;
    void show();
    void hide();

protected:
    [[nodiscard]] QObject* root_object() const override;
    [[nodiscard]] WindowImageProvider* image_store() const override;

private:
    SharesWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root);

    ZORVIK_WINDOW_FACADE_MODELS(ZORVIK_SHARES_WINDOW_MEMBERS)
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_root;
};

} // namespace lib
