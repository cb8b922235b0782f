#include "lib/shares_side_windows/side_window_facade.h"

#include "lib/shares_side_windows/activity_picture.h"
#include "lib/window/symbol_font.h"

#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace lib
{

namespace
{

const QString program_icon_path = QStringLiteral(":/zorvik/program-icon.png");

// Many Properties windows may be opened in a run: sharing one engine keeps each to the cost of its own items.
std::shared_ptr<QQmlEngine> side_window_facade()
{
    static std::weak_ptr<QQmlEngine> shared;
    if (auto engine = shared.lock())
        return engine;
    auto engine = std::make_shared<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->addImageProvider(QStringLiteral("side_pictures"), new ActivityPictureProvider);
    shared = engine;
    return engine;
}

} // namespace

std::optional<SideWindowParts> create_side_window(const QString& url, QString* error)
{
    static const bool font_registered = register_symbol_font(symbol_font_path());
    Q_UNUSED(font_registered);

    SideWindowParts parts{side_window_facade(), nullptr};
    QQmlComponent component(parts.engine.get(), QUrl(url));
    std::unique_ptr<QObject> object(component.create());
    auto* root = qobject_cast<QQuickWindow*>(object.get());
    if (!root) {
        if (error)
            *error = component.isError() ? component.errorString().trimmed()
                                         : QStringLiteral("the side window is not a window");
        return std::nullopt;
    }
    object.release();
    root->setIcon(QIcon(program_icon_path));
    parts.root.reset(root);
    return parts;
}

SideWindowFacade::SideWindowFacade(SideWindowParts parts)
    : m_engine(std::move(parts.engine))
    , m_root(std::move(parts.root))
{
}

SideWindowFacade::~SideWindowFacade() = default;

QQuickWindow* SideWindowFacade::window() const
{
    return m_root.get();
}

void SideWindowFacade::show()
{
    if (!m_root)
        return;
    m_root->show();
    m_root->raise();
    m_root->requestActivate();
}

void SideWindowFacade::hide()
{
    if (m_root)
        m_root->hide();
}

QObject* SideWindowFacade::root_object() const
{
    return m_root.get();
}

WindowImageProvider* SideWindowFacade::image_store() const
{
    return nullptr;
}

} // namespace lib
