#!/usr/bin/env python3
"""How a real window starts and ends: from spawning the game to the first frame that shows
something other than black at the window's centre (the title card), and from asking the window
to close (the window manager's close, WM_DELETE_WINDOW) to the window gone from the screen and
to the process's exit.

Runs on an X display of its own (Xvfb) and reads the screen with XGetImage, so the figures are
what a player would see. Use it as

    bench/window/window_timing.py BUILD/shaftfire [--baseline OTHER/shaftfire] [--runs N]

Each run uses a fresh data directory; with --baseline the two builds alternate, so a loaded
machine slows both alike. Times are milliseconds; the median and the spread are printed.
"""
import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

X = ctypes.cdll.LoadLibrary("libX11.so.6")
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
X.XInternAtom.restype = ctypes.c_ulong
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XFree.argtypes = [ctypes.c_void_p]
X.XCloseDisplay.argtypes = [ctypes.c_void_p]
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
CLIENT_MESSAGE = 33


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class XImageHead(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8))]


def centre_pixel(display, root, x, y):
    image = X.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return (0, 0, 0)
    head = XImageHead.from_address(image)
    pixel = (head.data[2], head.data[1], head.data[0])
    X.XFree(head.data)
    X.XFree(ctypes.c_void_p(image))
    return pixel


def find_window(display_name):
    found = subprocess.run(["xdotool", "search", "--name", "^Shaftfire$"], capture_output=True, text=True,
                           env=dict(os.environ, DISPLAY=display_name))
    ids = found.stdout.split()
    return int(ids[-1]) if ids else None


def ask_to_close(display, window):
    event = ClientMessage()
    event.type = CLIENT_MESSAGE
    event.window = window
    event.message_type = X.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.l[0] = X.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    X.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    X.XFlush(display)


def one_run(game, display_name, size, settle_seconds, game_args, audio):
    """(ms to the first non-black centre, ms from the close request to the window gone from the
    screen, and to the process's exit), None where not reached."""
    display = X.XOpenDisplay(display_name.encode())
    root = X.XDefaultRootWindow(display)
    data = tempfile.mkdtemp(prefix="shaftfire-window-timing-")
    env = dict(os.environ, DISPLAY=display_name, SHAFTFIRE_DATA_DIR=data)
    if audio:
        env["SDL_AUDIODRIVER"] = audio
    shown = gone = closed = None
    start = time.monotonic()
    process = subprocess.Popen([game] + game_args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - start < 10 and process.poll() is None:
            if centre_pixel(display, root, size[0] // 2, size[1] // 2) != (0, 0, 0):
                shown = (time.monotonic() - start) * 1000
                break
            time.sleep(0.001)
        time.sleep(settle_seconds)
        window = find_window(display_name)
        if window and process.poll() is None:
            asked = time.monotonic()
            ask_to_close(display, window)
            while time.monotonic() - asked < 15 and process.poll() is None:
                if centre_pixel(display, root, size[0] // 2, size[1] // 2) == (0, 0, 0):
                    gone = (time.monotonic() - asked) * 1000
                    break
                time.sleep(0.001)
            process.wait(timeout=15)
            closed = (time.monotonic() - asked) * 1000
            if gone is None:
                gone = closed
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        X.XCloseDisplay(display)
        shutil.rmtree(data, ignore_errors=True)
    return shown, gone, closed


def summary(name, values):
    values = [v for v in values if v is not None]
    if not values:
        return f"{name}: not reached"
    return (f"{name}: median {statistics.median(values):.0f} ms, min {min(values):.0f}, max {max(values):.0f} "
            f"({len(values)} runs)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("game")
    parser.add_argument("--baseline")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle", type=float, default=2.0, help="seconds of play before the close")
    parser.add_argument("--display", default=":91")
    parser.add_argument("--audio", default="dummy",
                        help="SDL audio driver ('dummy' plays into nothing but runs the sound path; '' for SDL's own pick)")
    parser.add_argument("--game-args", default="", help="arguments for the game, e.g. '--bot --seed 7'")
    args = parser.parse_args()
    size = (1366, 768)
    server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", f"{size[0]}x{size[1]}x24", "-br", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        builds = [("current", args.game)] + ([("baseline", args.baseline)] if args.baseline else [])
        results = {name: ([], [], []) for name, _ in builds}
        for _ in range(args.runs):
            for name, game in builds:
                for i, value in enumerate(one_run(game, args.display, size, args.settle, args.game_args.split(),
                                                  args.audio)):
                    results[name][i].append(value)
        for name, _ in builds:
            print(summary(f"{name} first pixels", results[name][0]))
            print(summary(f"{name} close to window gone", results[name][1]))
            print(summary(f"{name} close to exit", results[name][2]))
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
