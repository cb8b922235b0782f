#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One laid-out block of a help document: its lines joined by line breaks, its top and height in logical pixels
/// within the document, and its kind (0 paragraph, 1 heading, 2 list item).
struct HelpParagraphRow {
    QString text;
    double y = 0;
    double height = 0;
    int kind = 0;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("text", &HelpParagraphRow::text),
            row_field("y", &HelpParagraphRow::y),
            row_field("height", &HelpParagraphRow::height),
            row_field("kind", &HelpParagraphRow::kind));
    }
};

} // namespace lib
