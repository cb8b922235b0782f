import QtQuick
import Zorvik

// The share sign-in dialog in its overlay slot of the main window. It has a file of its own and the slot loads it by
// address when it first opens, so its types are not read at start. The slot makes it in the main window's context,
// where `root` is the window's own.
ShareSignInDialog {
    // qmllint disable unqualified
    address: root.signin_address
    computer: root.signin_computer
    user_name: root.signin_user
    password: root.signin_password
    remember: root.signin_remember
    busy: root.signin_busy
    message: root.signin_message
    helper_ready: root.keyring_ready
    onUser_name_edited: text => root.signin_user = text
    onPassword_edited: text => root.signin_password = text
    onRemember_edited: ticked => root.signin_remember = ticked
    onClose_requested: root.signin_open = false
    onSign_in: (address, computer, user_name, password, remember) => root.sign_in(computer, root.signin_share, password,
                                                                                    user_name, remember, address)
    onInstall_helper: root.keyring_helper_install()
    // qmllint enable unqualified
}
