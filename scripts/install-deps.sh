#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only those not yet installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-tools-dev-tools
    qml6-module-qtquick qml6-module-qtquick-shapes qml6-module-qtquick-layouts
    qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-controls
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qt5compat-graphicaleffects
    qt6-svg-dev qt6-image-formats-plugins
    libsodium-dev libb2-dev nlohmann-json3-dev libcurl4-openssl-dev libqrcodegencpp-dev zlib1g-dev ieee-data
    fonts-dejavu-core python3-fonttools iproute2
    iputils-ping traceroute bind9-dnsutils
    python3
)

# What the tests and their benches need besides.
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev python3 util-linux
    python3-dissononce python3-spake2
    pkexec dbus dbus-x11 sox openssl
    xvfb x11-apps netpbm
    # OpenGL on Xvfb, drawn in software: the window tests that draw as an ordinary desktop does.
    libgl1-mesa-dri
    zbar-tools clang-format nmap arp-scan dosfstools fusefat
    # The start-up benchmark's peers: a bare window and a Controls window in the qml viewer.
    qml-qt6
    # the install tests: desktop entries checked, the favourites kept in a private gsettings file
    desktop-file-utils libglib2.0-bin
    # The Samba bench and the saved sign-ins: a private smbd, smbclient, a real desktop keyring, the drop rule.
    samba smbclient samba-common-bin libsecret-tools gnome-keyring nftables
    # The Samba moves bench traces a move's flushes of what it wrote to the disk.
    strace
    # Sharing this computer: Samba user shares (net usershare) and a private CUPS with a driverless printer
    samba-common-bin cups-daemon cups-client cups-ipp-utils
    # The Windows syntax check: the MinGW-w64 cross compiler and its Windows headers.
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    # The shares window's cut and paste across programs: xclip plays the file manager under Xvfb.
    xclip
)

if [ "${1:-}" = "--with-tests" ]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
