#pragma once

// Each entry of main_window_members.h expands in lib/window/window_facade.h: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_main_page()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "core/looks/themed_colour.h"
#include "lib/main_window/link_page_state.h"
#include "lib/main_window/main_window_members.h"
#include "lib/map/map_page_state.h"
#include "lib/window/window_facade.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QQmlApplicationEngine;
class QQuickWindow;

namespace lib
{

class WindowImageProvider;
class WindowResultCallbacks;

/// The typed facade over the main window's QML root. The application reaches the window only through it: each
/// member of `ZORVIK_MAIN_WINDOW_MEMBERS` gives typed getters and setters, an owned model or an `on_`/`invoke_`
/// callback pair (a new handler replaces the old, an empty one removes it; raising a callback without a handler,
/// or from inside its own handler, does nothing).
class MainWindow : public QObject, public WindowRootAccess
{
    Q_OBJECT

public:
    ZORVIK_WINDOW_FACADE_MEMBERS(ZORVIK_MAIN_WINDOW_MEMBERS)

    /// Every member of the window, in the order of the list, then the pages' state objects.
    [[nodiscard]] static const std::vector<WindowMember>& members();

    /// The Link page's state, which the root holds as `link_page_state` and hands to the page.
    [[nodiscard]] LinkPageState& link_page_state();
    /// The Map page's state, which the root holds as `map_page_state` and hands to the page.
    [[nodiscard]] MapPageState& map_page_state();
    [[nodiscard]] const MapPageState& map_page_state() const;

    ~MainWindow() override;

    /// Creates the window, initialised but hidden; on failure `error` gets the UI toolkit's description.
    [[nodiscard]] static std::unique_ptr<MainWindow> create(QString* error);

    [[nodiscard]] QQuickWindow* window() const;

    void show();
    void hide();
    [[nodiscard]] bool is_visible() const;

    /// Shows the Tasks frame with the task page of that title, remembering the page to lead back to.
    void open_task_page_by_title(const QString& title);
    /// Asks whether to stop sharing that share.
    void ask_stop_sharing(const QString& share_name);
    /// Opens the task page "Share a Folder" and asks for the sharing state and a search for shares.
    void open_share_folder_page();
    /// Empties the shown Wi-Fi password, its join code and the reason it is not shown.
    void clear_shown_wifi_password();

    /// The window's look values (its `Looks` global).
    [[nodiscard]] core::LookValues looks() const;
    void set_looks(const core::LookValues& looks);

protected:
    [[nodiscard]] QObject* root_object() const override;
    [[nodiscard]] WindowImageProvider* image_store() const override;

private:
    MainWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root, WindowImageProvider* images);

    void connect_callbacks();
    [[nodiscard]] QObject* looks_object() const;

    // Declared before the root, so the models and the pages' states outlive the bindings that read them.
    ZORVIK_WINDOW_FACADE_MODELS(ZORVIK_MAIN_WINDOW_MEMBERS)
    std::unique_ptr<LinkPageState> m_link_page_state = std::make_unique<LinkPageState>();
    std::unique_ptr<MapPageState> m_map_page_state = std::make_unique<MapPageState>();
    // Declared in this order so the root goes before the engine that its bindings live in.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_root;
    // Owned by the engine.
    WindowImageProvider* m_images = nullptr;
};

} // namespace lib
