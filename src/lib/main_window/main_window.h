#pragma once

#include "core/looks/themed_colour.h"
#include "lib/main_window/main_window_access_properties.h"
#include "lib/main_window/main_window_callbacks.h"
#include "lib/main_window/main_window_check_properties.h"
#include "lib/main_window/main_window_device_properties.h"
#include "lib/main_window/main_window_dialog_properties.h"
#include "lib/main_window/main_window_frame_properties.h"
#include "lib/main_window/main_window_sharing_properties.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace lib
{

class WindowImageProvider;
class WindowResultCallbacks;

/// The typed facade over the main window's QML root. The application reaches the window only through it: the
/// property groups give typed getters and setters, `MainWindowCallbacks` the callbacks; the models are owned here.
class MainWindow : public QObject,
                   public MainWindowFrameProperties,
                   public MainWindowDialogProperties,
                   public MainWindowDeviceProperties,
                   public MainWindowAccessProperties,
                   public MainWindowCheckProperties,
                   public MainWindowSharingProperties,
                   public MainWindowCallbacks
{
    Q_OBJECT

public:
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

    // Declared in this order so the root goes before the engine that its bindings live in.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_root;
    // Owned by the engine.
    WindowImageProvider* m_images = nullptr;
};

} // namespace lib
