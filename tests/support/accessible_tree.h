#pragma once

#include <QString>
#include <QStringList>

class QWindow;

namespace test
{

/// What an accessibility tool can reach of a window, seen from one secret text.
struct AccessibleReach {
    /// The accessible names of the nodes whose name, value, description or text holds the secret.
    QStringList nodes_showing_secret;
    /// Editable-text nodes marked as password entries.
    int password_entries = 0;
};

/// Walks the window's accessibility tree (up to 60 levels deep) as a screen reader would.
[[nodiscard]] AccessibleReach reach_of_accessibility_tools(QWindow* window, const QString& secret);

} // namespace test
