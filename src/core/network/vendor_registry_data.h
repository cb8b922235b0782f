#pragma once

#include <cstddef>
#include <cstdint>

// The maker registry compiled into the program (generated at build time). Each word holds a prefix in its bits
// from 24 up, then the chunk number (8 bits) and offset (16 bits) of the organisation's NUL-terminated name.
namespace core::vendor_data
{

extern const char* const pools[];
extern const std::uint64_t vendor_ma_l[];
extern const std::size_t vendor_ma_l_count;
extern const std::uint64_t vendor_ma_m[];
extern const std::size_t vendor_ma_m_count;
extern const std::uint64_t vendor_ma_s[];
extern const std::size_t vendor_ma_s_count;

} // namespace core::vendor_data
