#include "lib/window/display_text.h"

#include <QStringDecoder>

namespace lib
{

QString decoded_text(const std::string& bytes)
{
    // A byte order mark at the start is part of what was given: a plain decode would drop it, and an argument that
    // begins with one would then be named as the option it only looks like.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string display_text(const std::string& bytes)
{
    return decoded_text(bytes).toStdString();
}

} // namespace lib
