#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

namespace lib
{

/// One field of a row record: its role name in QML and where it lies in the record.
template <class Row, class T>
struct RowField {
    const char* name;
    T Row::*member;
};

template <class Row, class T>
[[nodiscard]] constexpr RowField<Row, T> row_field(const char* name, T Row::*member)
{
    return RowField<Row, T>{name, member};
}

} // namespace lib
