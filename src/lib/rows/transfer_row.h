#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One entry of the transfers window.
struct TransferRow {
    QString detail_text;
    QString title_text;
    float progress = 0.0F;
    int job_id = 0;
    int state = 0;
    bool is_active = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("detail_text", &TransferRow::detail_text),
            row_field("title_text", &TransferRow::title_text),
            row_field("progress", &TransferRow::progress),
            row_field("job_id", &TransferRow::job_id),
            row_field("state", &TransferRow::state),
            row_field("is_active", &TransferRow::is_active));
    }
};

} // namespace lib
