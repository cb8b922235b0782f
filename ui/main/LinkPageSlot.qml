import QtQuick
import Zorvik
import Zorvik.Native

// The Link page in its slot of the main window. It has a file of its own and the slot loads it by address when the page
// is first shown, so its types are not read at start. It hands the page the window's Link page state and the members
// the page shares with other pages (docs/names.md); the slot makes it in the main window's context, where `root` and
// `page_host` are the window's own.
LinkPage {
    // qmllint disable unqualified
    objectName: "link_page"
    page_width: root.width - 12 - 12
    page_height: page_host.height
    link_page_state: root.link_page_state
    link_password_set: root.link_password_set
    firewall_busy: root.firewall_busy
    firewall_may_block: root.firewall_may_block
    onLink_join_password_edited: text => root.link_page_state.link_join_password = text
    onMake_link: name => root.make_link(name)
    onOpen_link_password_dialog: root.admin_action("link-set")
    onJoin_request_approved: request => root.join_request_approved(request)
    onJoin_request_denied: request => root.join_request_denied(request)
    onRemove_linked_computer: computer => root.remove_linked_computer(computer)
    onLeave_link: root.leave_link()
    onLink_search_requested: root.link_search_requested()
    onJoinable_links_requested: root.joinable_links_requested()
    onJoin_link_requested: (address, link_name) => root.join_link_requested(address, link_name)
    onFirewall_allow_link: root.firewall_allow_link()
    // qmllint enable unqualified
}
