#include "lib/shares_window/shares_window.h"

#include "lib/window/symbol_font.h"

#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

namespace lib
{

namespace
{

const QString shares_window_url = QStringLiteral("qrc:/qt/qml/Zorvik/shares_window/SharesWindow.qml");
const QString shares_icon_path = QStringLiteral(":/zorvik/zorvik-network-share.png");

} // namespace

SharesWindow::SharesWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root)
    : m_engine(std::move(engine))
    , m_root(root)
{
    attach_models();
    relay_root_signals(members(), this);
}

SharesWindow::~SharesWindow() = default;

ZORVIK_WINDOW_FACADE_DEFINITIONS(SharesWindow, ZORVIK_SHARES_WINDOW_MEMBERS)

const std::vector<WindowMember>& SharesWindow::members()
{
    static const std::vector<WindowMember> table{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_SHARES_WINDOW_MEMBERS)};
    return table;
}

std::unique_ptr<SharesWindow> SharesWindow::create(QString* error)
{
    static const bool font_registered = register_symbol_font(symbol_font_path());
    Q_UNUSED(font_registered);

    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine.get(), QUrl(shares_window_url));
    std::unique_ptr<QObject> object(component.create());
    auto* root = qobject_cast<QQuickWindow*>(object.get());
    if (!root) {
        if (error)
            *error = component.isError() ? component.errorString().trimmed()
                                         : QStringLiteral("the Zorvik Shares window is not a window");
        return nullptr;
    }
    object.release();
    root->setIcon(QIcon(shares_icon_path));
    return std::unique_ptr<SharesWindow>(new SharesWindow(std::move(engine), root));
}

QQuickWindow* SharesWindow::window() const
{
    return m_root.get();
}

void SharesWindow::show()
{
    if (!m_root)
        return;
    m_root->show();
    m_root->raise();
    m_root->requestActivate();
}

void SharesWindow::hide()
{
    if (m_root)
        m_root->hide();
}

QObject* SharesWindow::root_object() const
{
    return m_root.get();
}

WindowImageProvider* SharesWindow::image_store() const
{
    return nullptr;
}

} // namespace lib
