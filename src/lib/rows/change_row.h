#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One recorded change of the network.
struct ChangeRow {
    QString kind_word;
    QString change_text;
    QString when_text;
    int device_index = 0;
    bool needs_attention = false;
    bool not_trusted = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("kind_word", &ChangeRow::kind_word),
            row_field("change_text", &ChangeRow::change_text),
            row_field("when_text", &ChangeRow::when_text),
            row_field("device_index", &ChangeRow::device_index),
            row_field("needs_attention", &ChangeRow::needs_attention),
            row_field("not_trusted", &ChangeRow::not_trusted));
    }
};

} // namespace lib
