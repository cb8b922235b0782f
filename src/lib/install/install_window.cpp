#include "lib/install/install_window.h"

#include "lib/window/symbol_font.h"

#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

namespace lib
{

namespace
{

const QString install_window_url = QStringLiteral("qrc:/qt/qml/Zorvik/install/InstallWindow.qml");
const QString program_icon_path = QStringLiteral(":/zorvik/program-icon.png");

} // namespace

InstallWindow::InstallWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root)
    : m_engine(std::move(engine))
    , m_root(root)
{
    attach_models();
    relay_root_signals(members(), this);
}

InstallWindow::~InstallWindow() = default;

ZORVIK_WINDOW_FACADE_DEFINITIONS(InstallWindow, ZORVIK_INSTALL_WINDOW_MEMBERS)

const std::vector<WindowMember>& InstallWindow::members()
{
    static const std::vector<WindowMember> table{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_INSTALL_WINDOW_MEMBERS)};
    return table;
}

std::unique_ptr<InstallWindow> InstallWindow::create(QString* error)
{
    static const bool font_registered = register_symbol_font(symbol_font_path());
    Q_UNUSED(font_registered);

    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine.get(), QUrl(install_window_url));
    std::unique_ptr<QObject> object(component.create());
    auto* root = qobject_cast<QQuickWindow*>(object.get());
    if (!root) {
        if (error)
            *error = component.isError() ? component.errorString().trimmed()
                                         : QStringLiteral("the install window is not a window");
        return nullptr;
    }
    object.release();
    root->setIcon(QIcon(program_icon_path));
    return std::unique_ptr<InstallWindow>(new InstallWindow(std::move(engine), root));
}

QQuickWindow* InstallWindow::window() const
{
    return m_root.get();
}

void InstallWindow::show()
{
    if (!m_root)
        return;
    m_root->show();
    m_root->raise();
    m_root->requestActivate();
}

void InstallWindow::hide()
{
    if (m_root)
        m_root->hide();
}

QObject* InstallWindow::root_object() const
{
    return m_root.get();
}

WindowImageProvider* InstallWindow::image_store() const
{
    return nullptr;
}

} // namespace lib
