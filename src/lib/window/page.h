#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lib
{

namespace pages
{
Q_NAMESPACE
QML_NAMED_ELEMENT(Page)

/// The main window's pages, as `main_page` and `task_page` hold them; the numbers are the window's own.
enum class Page {
    NoPage = -1,
    Tasks = 0,
    Map = 1,
    Shares = 2,
    Status = 3,
    Guide = 4,
    Link = 5,
    Devices = 6,
};
Q_ENUM_NS(Page)

} // namespace pages

using Page = pages::Page;

/// The number `main_page` and `task_page` hold for a page.
[[nodiscard]] constexpr int page_number(Page page)
{
    return static_cast<int>(page);
}

} // namespace lib
