#include "lib/window/display_text.h"

#include <QString>

namespace lib
{

std::string display_text(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

} // namespace lib
