#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QQmlApplicationEngine;
class QQuickWindow;

namespace lib {

/// The typed facade over the main window's QML root. The application reaches the window only through it.
class MainWindow : public QObject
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

    /// Opens the task page "Share a Folder".
    void open_share_folder_page();

    [[nodiscard]] int main_page() const;
    void set_main_page(int page);
    [[nodiscard]] bool task_open() const;
    [[nodiscard]] QString task_title() const;

private:
    MainWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root);

    void set_root_property(const char* name, const QVariant& value);
    [[nodiscard]] QVariant root_property(const char* name) const;

    // Declared in this order so the root goes before the engine that its bindings live in.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_root;
};

} // namespace lib
