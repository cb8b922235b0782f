"""Presses the Settings page's alert-sounds switch off and on in the sample network's window on an X server.

Usage: press_sound_switch.py RECORD. Waits for the main window, opens Settings, scrolls to the switch, presses it
twice (turning the sounds on plays the chime) and waits until RECORD (what the sound player was handed) appears;
up to four rounds, each slower than the one before.
The window lies at the screen's corner, since no window manager places it. The points are the 900x700 window's.
Exit code 0 when RECORD appeared, 2 when the window never showed, 3 when no sound reached the player.
"""

import ctypes
import os
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit(2)


def window_shown():
    root = x11.XDefaultRootWindow(display)
    parent, root_back = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_back), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return False
    found = False
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value:
            found = found or name.value == b"Zorvik Network Manager"
    if children:
        x11.XFree(children)
    return found


def press(x, y, button=1):
    xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
    x11.XFlush(display)
    time.sleep(0.2)
    xtest.XTestFakeButtonEvent(display, button, 1, 0)
    x11.XFlush(display)
    time.sleep(0.1)
    xtest.XTestFakeButtonEvent(display, button, 0, 0)
    x11.XFlush(display)
    time.sleep(0.3)


deadline = time.time() + 120
while not window_shown():
    if time.time() > deadline:
        sys.exit(2)
    time.sleep(0.2)

# A loaded machine may draw the first frames late and drop early presses, so the whole round is tried again with
# longer waits; each round opens the page anew (from the Status page), so it starts at the top.
for wait in (4, 8, 12, 20):
    time.sleep(wait)
    press(45, 54)  # the "Status" button
    time.sleep(wait / 2)
    press(659, 122)  # "Settings" in the page bar
    time.sleep(wait / 2)
    for _ in range(5):
        press(440, 450, 5)  # the wheel, down to the alert sounds
    time.sleep(wait / 2)
    press(80, 357)  # off (or on, when an earlier round turned it off)
    time.sleep(1)
    press(80, 357)  # on: the chime
    seen_by = time.time() + 10 + wait
    while time.time() < seen_by:
        if os.path.exists(sys.argv[1]):
            time.sleep(1)  # the player's input is moved into place whole
            sys.exit(0)
        time.sleep(0.2)
sys.exit(3)
