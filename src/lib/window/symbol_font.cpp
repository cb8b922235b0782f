#include "lib/window/symbol_font.h"

#include "lib/window/window_log.h"

#include <QFontDatabase>

namespace lib
{

QString symbol_font_path()
{
    return QStringLiteral(":/zorvik/qzx-symbols.ttf");
}

bool register_symbol_font(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        qCWarning(window_log) << "The symbol font could not be registered from" << path << "- using a system font.";
        return false;
    }
    if (!QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("QZX Symbols")))
        qCWarning(window_log) << "The font at" << path << "is not \"QZX Symbols\"; symbols may look different.";
    return true;
}

bool font_family_known(const QString& family)
{
    return QFontDatabase::hasFamily(family);
}

} // namespace lib
