#include "lib/main_window.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace lib {

namespace {

const QString main_window_url = QStringLiteral("qrc:/qt/qml/Zorvik/MainWindow.qml");

} // namespace

MainWindow::MainWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root)
    : m_engine(std::move(engine))
    , m_root(root)
{
}

MainWindow::~MainWindow() = default;

std::unique_ptr<MainWindow> MainWindow::create(QString* error)
{
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine.get(), QUrl(main_window_url));
    std::unique_ptr<QObject> object(component.create());
    auto* root = qobject_cast<QQuickWindow*>(object.get());
    if (!root) {
        if (error)
            *error = component.isError() ? component.errorString().trimmed()
                                         : QStringLiteral("the main window is not a window");
        return nullptr;
    }
    object.release();
    return std::unique_ptr<MainWindow>(new MainWindow(std::move(engine), root));
}

QQuickWindow* MainWindow::window() const
{
    return m_root.get();
}

void MainWindow::show()
{
    if (!m_root)
        return;
    m_root->show();
    m_root->raise();
    m_root->requestActivate();
}

void MainWindow::hide()
{
    if (m_root)
        m_root->hide();
}

bool MainWindow::is_visible() const
{
    return m_root && m_root->isVisible();
}

void MainWindow::open_share_folder_page()
{
    set_root_property("main_page", 0);
    set_root_property("task_title", QStringLiteral("Share a Folder"));
    set_root_property("task_open", true);
}

int MainWindow::main_page() const
{
    return root_property("main_page").toInt();
}

void MainWindow::set_main_page(int page)
{
    set_root_property("main_page", page);
}

bool MainWindow::task_open() const
{
    return root_property("task_open").toBool();
}

QString MainWindow::task_title() const
{
    return root_property("task_title").toString();
}

void MainWindow::set_root_property(const char* name, const QVariant& value)
{
    if (m_root)
        m_root->setProperty(name, value);
}

QVariant MainWindow::root_property(const char* name) const
{
    return m_root ? m_root->property(name) : QVariant();
}

} // namespace lib
