#include "support/accessible_tree.h"

#include <QAccessible>
#include <QWindow>

namespace test
{

namespace
{

void visit(QAccessibleInterface* node, int depth, const QString& secret, AccessibleReach& reach)
{
    if (!node || depth > 60)
        return;
    bool shows = false;
    for (const auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        shows = shows || node->text(kind).contains(secret);
    if (QAccessibleTextInterface* text = node->textInterface())
        shows = shows || text->text(0, text->characterCount()).contains(secret);
    if (shows)
        reach.nodes_showing_secret.append(node->text(QAccessible::Name));
    if (node->role() == QAccessible::EditableText && node->state().passwordEdit)
        ++reach.password_entries;
    for (int i = 0; i < node->childCount(); ++i)
        visit(node->child(i), depth + 1, secret, reach);
}

} // namespace

AccessibleReach reach_of_accessibility_tools(QWindow* window, const QString& secret)
{
    AccessibleReach reach;
    visit(QAccessible::queryAccessibleInterface(window), 0, secret, reach);
    return reach;
}

} // namespace test
