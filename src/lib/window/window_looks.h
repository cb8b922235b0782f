#pragma once

#include "core/looks/themed_colour.h"

class QObject;

namespace lib
{

/// The look values a window's looks object holds; the defaults while there is none.
[[nodiscard]] core::LookValues read_window_looks(const QObject* looks);
/// Puts every look value on a window's looks object, whose bindings then follow; nothing without one.
void write_window_looks(QObject* looks, const core::LookValues& values);
/// The looks object a window root hands out as its `looks` property, or none.
[[nodiscard]] QObject* root_looks_object(const QObject* root);
/// Copies every look value of one window root's looks into another's, so their themed colours match.
void copy_window_looks(const QObject* from_root, QObject* to_root);

} // namespace lib
