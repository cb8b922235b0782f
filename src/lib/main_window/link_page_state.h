#pragma once

#include "lib/rows/join_request_row.h"
#include "lib/rows/joinable_link_row.h"
#include "lib/rows/link_computer_row.h"
#include "lib/window/row_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lib
{

/// What the Link page shows: the Link this computer is in, its computers and requests, the Links it can join, the
/// Link jobs that run and the page's message line. The main window owns one and hands it to its root as
/// `link_page_state`; the Link handlers, the view's apply step and the firewall jobs set it, and the page declares
/// it as its one required input beside the values it shares with other pages (`link_password_set`,
/// `firewall_may_block`, `firewall_busy`). Setting a value it already holds wakes nothing.
class LinkPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window hands the Link page its state")
    /// Name of the Link this computer is in; empty while it is in none.
    Q_PROPERTY(QString link_group_name READ link_group_name NOTIFY link_group_name_changed)
    /// This computer's name and short key.
    Q_PROPERTY(QString this_computer_link_text READ this_computer_link_text NOTIFY this_computer_link_text_changed)
    /// Computers linked with this one (`LinkComputerRow`).
    Q_PROPERTY(lib::RowListModel* linked_computers READ linked_computers CONSTANT)
    /// Computers asking to join (`JoinRequestRow`).
    Q_PROPERTY(lib::RowListModel* link_requests READ link_requests CONSTANT)
    /// "You asked to join Link: ..." or empty.
    Q_PROPERTY(QString link_waiting_text READ link_waiting_text NOTIFY link_waiting_text_changed)
    /// Links this computer can join (`JoinableLinkRow`).
    Q_PROPERTY(lib::RowListModel* joinable_links READ joinable_links CONSTANT)
    /// The search for joinable Links runs.
    Q_PROPERTY(bool link_search_busy READ link_search_busy NOTIFY link_search_busy_changed)
    /// Link password typed above the joinable Links; the page writes it back as it is typed.
    Q_PROPERTY(QString link_join_password READ link_join_password WRITE set_link_join_password NOTIFY
            link_join_password_changed)
    /// A Link action runs.
    Q_PROPERTY(bool link_busy READ link_busy NOTIFY link_busy_changed)
    /// The page's message line; shown while not empty.
    Q_PROPERTY(QString link_message READ link_message NOTIFY link_message_changed)
    /// The page's firewall line; shown while not empty.
    Q_PROPERTY(QString firewall_link_text READ firewall_link_text NOTIFY firewall_link_text_changed)

public:
    explicit LinkPageState(QObject* parent = nullptr);

    [[nodiscard]] QString link_group_name() const;
    void set_link_group_name(const QString& name);
    [[nodiscard]] QString this_computer_link_text() const;
    void set_this_computer_link_text(const QString& text);
    [[nodiscard]] RowModel<LinkComputerRow>* linked_computers();
    void set_linked_computers(std::vector<LinkComputerRow> rows);
    [[nodiscard]] RowModel<JoinRequestRow>* link_requests();
    void set_link_requests(std::vector<JoinRequestRow> rows);
    [[nodiscard]] QString link_waiting_text() const;
    void set_link_waiting_text(const QString& text);
    [[nodiscard]] RowModel<JoinableLinkRow>* joinable_links();
    void set_joinable_links(std::vector<JoinableLinkRow> rows);
    [[nodiscard]] bool link_search_busy() const;
    void set_link_search_busy(bool busy);
    [[nodiscard]] QString link_join_password() const;
    void set_link_join_password(const QString& password);
    [[nodiscard]] bool link_busy() const;
    void set_link_busy(bool busy);
    [[nodiscard]] QString link_message() const;
    void set_link_message(const QString& message);
    [[nodiscard]] QString firewall_link_text() const;
    void set_firewall_link_text(const QString& text);

Q_SIGNALS:
    void link_group_name_changed();
    void this_computer_link_text_changed();
    void link_waiting_text_changed();
    void link_search_busy_changed();
    void link_join_password_changed();
    void link_busy_changed();
    void link_message_changed();
    void firewall_link_text_changed();

private:
    QString m_link_group_name;
    QString m_this_computer_link_text;
    RowModel<LinkComputerRow> m_linked_computers{this};
    RowModel<JoinRequestRow> m_link_requests{this};
    QString m_link_waiting_text;
    RowModel<JoinableLinkRow> m_joinable_links{this};
    bool m_link_search_busy = false;
    QString m_link_join_password;
    bool m_link_busy = false;
    QString m_link_message;
    QString m_firewall_link_text;
};

} // namespace lib
