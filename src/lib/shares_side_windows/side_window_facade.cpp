#include "lib/shares_side_windows/side_window_facade.h"

#include "lib/shares_side_windows/activity_picture.h"

#include <QQmlEngine>

namespace lib
{

namespace
{

// Many Properties windows may be opened in a run: sharing one engine keeps each to the cost of its own items.
std::shared_ptr<QQmlEngine> side_window_engine()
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

std::optional<TopLevelWindowParts> create_side_window(const QString& url, QString* error)
{
    return create_top_level_window(side_window_engine(),
        {url, QStringLiteral(":/zorvik/program-icon.png"), QStringLiteral("side window")},
        error);
}

} // namespace lib
