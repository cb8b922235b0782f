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

void collect_texts(QAccessibleInterface* node, int depth, std::vector<AccessibleText>& texts)
{
    if (!node || depth > 60)
        return;
    if (node->role() == QAccessible::StaticText)
        texts.push_back({node->text(QAccessible::Name), node->rect(), !node->state().invisible});
    for (int i = 0; i < node->childCount(); ++i)
        collect_texts(node->child(i), depth + 1, texts);
}

} // namespace

AccessibleReach reach_of_accessibility_tools(QWindow* window, const QString& secret)
{
    AccessibleReach reach;
    visit(QAccessible::queryAccessibleInterface(window), 0, secret, reach);
    return reach;
}

std::vector<AccessibleText> accessible_texts(QWindow* window)
{
    std::vector<AccessibleText> texts;
    collect_texts(QAccessible::queryAccessibleInterface(window), 0, texts);
    return texts;
}

} // namespace test
