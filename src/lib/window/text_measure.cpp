#include "lib/window/text_measure.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace lib
{

int grapheme_count(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

int notice_duration_ms(const QString& text)
{
    // A text long enough to overflow the interval only keeps the notice up for the longest interval a timer takes.
    const long long duration = 2800LL + 45LL * grapheme_count(text);
    return static_cast<int>(std::min<long long>(duration, std::numeric_limits<int>::max()));
}

TextMeasure::TextMeasure(QObject* parent)
    : QObject(parent)
{
}

int TextMeasure::graphemes(const QString& text) const
{
    return grapheme_count(text);
}

int TextMeasure::notice_duration(const QString& text) const
{
    return notice_duration_ms(text);
}

} // namespace lib
