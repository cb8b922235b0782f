#include "lib/window/qt_text.h"

namespace lib
{

QString to_qstring(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string to_std(const QString& text)
{
    return text.toStdString();
}

} // namespace lib
