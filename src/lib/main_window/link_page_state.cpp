#include "lib/main_window/link_page_state.h"

#include "lib/window/page_state_change.h"

#include <utility>

namespace lib
{

LinkPageState::LinkPageState(QObject* parent)
    : QObject(parent)
{
}

QString LinkPageState::link_group_name() const
{
    return m_link_group_name;
}

void LinkPageState::set_link_group_name(const QString& name)
{
    change_page_value(this, m_link_group_name, name, &LinkPageState::link_group_name_changed);
}

QString LinkPageState::this_computer_link_text() const
{
    return m_this_computer_link_text;
}

void LinkPageState::set_this_computer_link_text(const QString& text)
{
    change_page_value(this, m_this_computer_link_text, text, &LinkPageState::this_computer_link_text_changed);
}

RowModel<LinkComputerRow>* LinkPageState::linked_computers()
{
    return &m_linked_computers;
}

void LinkPageState::set_linked_computers(std::vector<LinkComputerRow> rows)
{
    m_linked_computers.set_rows(std::move(rows));
}

RowModel<JoinRequestRow>* LinkPageState::link_requests()
{
    return &m_link_requests;
}

void LinkPageState::set_link_requests(std::vector<JoinRequestRow> rows)
{
    m_link_requests.set_rows(std::move(rows));
}

QString LinkPageState::link_waiting_text() const
{
    return m_link_waiting_text;
}

void LinkPageState::set_link_waiting_text(const QString& text)
{
    change_page_value(this, m_link_waiting_text, text, &LinkPageState::link_waiting_text_changed);
}

RowModel<JoinableLinkRow>* LinkPageState::joinable_links()
{
    return &m_joinable_links;
}

void LinkPageState::set_joinable_links(std::vector<JoinableLinkRow> rows)
{
    m_joinable_links.set_rows(std::move(rows));
}

bool LinkPageState::link_search_busy() const
{
    return m_link_search_busy;
}

void LinkPageState::set_link_search_busy(bool busy)
{
    change_page_value(this, m_link_search_busy, busy, &LinkPageState::link_search_busy_changed);
}

QString LinkPageState::link_join_password() const
{
    return m_link_join_password;
}

void LinkPageState::set_link_join_password(const QString& password)
{
    change_page_value(this, m_link_join_password, password, &LinkPageState::link_join_password_changed);
}

bool LinkPageState::link_busy() const
{
    return m_link_busy;
}

void LinkPageState::set_link_busy(bool busy)
{
    change_page_value(this, m_link_busy, busy, &LinkPageState::link_busy_changed);
}

QString LinkPageState::link_message() const
{
    return m_link_message;
}

void LinkPageState::set_link_message(const QString& message)
{
    change_page_value(this, m_link_message, message, &LinkPageState::link_message_changed);
}

QString LinkPageState::firewall_link_text() const
{
    return m_firewall_link_text;
}

void LinkPageState::set_firewall_link_text(const QString& text)
{
    change_page_value(this, m_firewall_link_text, text, &LinkPageState::firewall_link_text_changed);
}

} // namespace lib
