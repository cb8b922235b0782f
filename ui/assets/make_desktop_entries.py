#!/usr/bin/env python3
"""Writes the program's two desktop entries, as the program itself writes them into a user's menu."""
import os
import sys

ENTRIES = {
    "zorvik-network-manager.desktop": [
        "[Desktop Entry]",
        "Type=Application",
        "Name=Zorvik Network Manager",
        "Comment=See and look after your home network",
        "Exec=zorvik-network-manager",
        "Icon=zorvik-network-manager",
        "Categories=Utility;",
        "Terminal=false",
    ],
    "zorvik-network-share.desktop": [
        "[Desktop Entry]",
        "Type=Application",
        "Name=Zorvik Shares",
        "GenericName=Shared folders on your network",
        "Comment=Browse the folders shared by the computers on your network",
        "Exec=zorvik-network-manager --shares",
        "Icon=zorvik-network-share",
        "Categories=Utility;",
        "Terminal=false",
    ],
}


def main(folder):
    for name, lines in ENTRIES.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
            f.write("".join(line + "\n" for line in lines))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: make_desktop_entries.py FOLDER", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
