#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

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

/// A static text as an accessibility tool finds it: its name, its box on the screen and whether it is reported as
/// showing (a screen reader passes over a text that is not).
struct AccessibleText {
    QString name;
    QRect box;
    bool showing = false;
};

/// Every static text of the window's accessibility tree, in the order a screen reader walks it.
[[nodiscard]] std::vector<AccessibleText> accessible_texts(QWindow* window);

} // namespace test
