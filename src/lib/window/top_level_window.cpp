#include "lib/window/top_level_window.h"

#include "lib/window/symbol_font.h"

#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>

namespace lib
{

std::shared_ptr<QQmlEngine> own_window_engine()
{
    auto engine = std::make_shared<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}

std::optional<TopLevelWindowParts>
create_top_level_window(std::shared_ptr<QQmlEngine> engine, const TopLevelWindowSource& source, QString* error)
{
    static const bool font_registered = register_symbol_font(symbol_font_path());
    Q_UNUSED(font_registered);

    TopLevelWindowParts parts{std::move(engine), nullptr};
    QQmlComponent component(parts.engine.get(), QUrl(source.url));
    std::unique_ptr<QObject> object(component.create());
    auto* root = qobject_cast<QQuickWindow*>(object.get());
    if (!root) {
        if (error)
            *error = component.isError() ? component.errorString().trimmed()
                                         : QStringLiteral("the %1 is not a window").arg(source.name);
        return std::nullopt;
    }
    object.release();
    root->setIcon(QIcon(source.icon_path));
    parts.root.reset(root);
    return parts;
}

TopLevelWindowFacade::TopLevelWindowFacade(TopLevelWindowParts parts)
    : m_engine(std::move(parts.engine))
    , m_root(std::move(parts.root))
{
}

TopLevelWindowFacade::~TopLevelWindowFacade() = default;

QQuickWindow* TopLevelWindowFacade::window() const
{
    return m_root.get();
}

void TopLevelWindowFacade::show()
{
    if (!m_root)
        return;
    m_root->show();
    m_root->raise();
    m_root->requestActivate();
}

void TopLevelWindowFacade::hide()
{
    if (m_root)
        m_root->hide();
}

void TopLevelWindowFacade::destroy_root()
{
    m_root.reset();
}

QObject* TopLevelWindowFacade::root_object() const
{
    return m_root.get();
}

WindowImageProvider* TopLevelWindowFacade::image_store() const
{
    return nullptr;
}

} // namespace lib
