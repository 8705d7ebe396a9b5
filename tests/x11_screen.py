#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads pixels of the X screen straight from the server (XGetImage through
libX11), for the real-window scripts: one process watches a pixel for as
long as a wait lasts, instead of one screenshot program per look.

Usage:
  x11_screen.py pixel WIN X Y
      prints the colour (#RRGGBB) at X,Y of window WIN ("root": the screen)
  x11_screen.py wait WIN X Y PHASE...
      watches that pixel; PHASE is is:#RRGGBB@SECONDS or not:#RRGGBB@SECONDS,
      met in turn, each within its own time.  Prints the colour that met the
      last phase; when one is not met in time, says which and the colour seen
      last, and exits with its number (1 for the first).
  x11_screen.py find COLOUR [X Y W H]
      prints "x y" of the first pixel of that colour, row by row, in the
      screen's rectangle (default the whole screen); exits 1 when none is.
  x11_screen.py burst WIN X Y W H COUNT PAUSE PREFIX
      COUNT pictures of the rectangle at X,Y of window WIN, PAUSE seconds
      apart, as PREFIX-01.ppm, PREFIX-02.ppm, ...
  x11_screen.py count FILE.ppm COLOUR X Y W H [X Y W H ...]
      prints, for each rectangle of the picture, how many of its pixels have
      that colour
The window's place on the screen is asked for at every look (it is one
request), so a window that a window manager moves is followed.
"""
import contextlib
import ctypes
import sys
import time

POLL = 0.05  # seconds between two looks: each is a pair of small requests


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
Z_PIXMAP = 2

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x.XTranslateCoordinates.restype = ctypes.c_int
x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulong)]
x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]


# A request about a window that is gone is an error, which Xlib would end the
# process for: it is noted instead, and the look counts as failed.
ERRORS = []
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: ERRORS.append(1) or 0)
x.XSetErrorHandler(ERROR_HANDLER)
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


def open_display():
    dpy = x.XOpenDisplay(None)
    if not dpy:
        sys.exit("cannot open the display")
    return dpy


def shift(mask):
    return (mask & -mask).bit_length() - 1


@contextlib.contextmanager
def screen_image(dpy, rx, ry, rw, rh):
    """The screen's rectangle as the server gives it (an XImage), or None."""
    img = x.XGetImage(dpy, x.XDefaultRootWindow(dpy), rx, ry, rw, rh, ALL_PLANES, Z_PIXMAP)
    x.XSync(dpy, 0)
    try:
        yield img.contents if img else None
    finally:
        if img:
            x.XDestroyImage(img)


def rgb_of(im, p):
    """The red, green and blue of pixel value p in image im's format."""
    return [(p & m) >> shift(m) for m in (im.red_mask, im.green_mask, im.blue_mask)]


def to_screen(dpy, root, win, px, py):
    """Screen position of the window's point, or None when it cannot be had."""
    if win == root:
        return px, py
    sx, sy, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    del ERRORS[:]
    ok = x.XTranslateCoordinates(dpy, win, root, px, py, ctypes.byref(sx), ctypes.byref(sy), ctypes.byref(child))
    x.XSync(dpy, 0)
    return (sx.value, sy.value) if ok and not ERRORS else None


def colour(dpy, root, win, px, py):
    """The #RRGGBB at the window's point, or "" when it cannot be read."""
    at = to_screen(dpy, root, win, px, py)
    if at is None:
        return ""
    with screen_image(dpy, at[0], at[1], 1, 1) as im:
        if im is None:
            return ""
        return "#%02X%02X%02X" % tuple(rgb_of(im, x.XGetPixel(ctypes.byref(im), 0, 0)))


def window(dpy, text):
    return x.XDefaultRootWindow(dpy) if text == "root" else int(text, 0)


def wait(dpy, win, px, py, phases):
    root = x.XDefaultRootWindow(dpy)
    seen = ""
    for number, phase in enumerate(phases, 1):
        test, rest = phase.split(":", 1)
        want, seconds = rest.split("@")
        end = time.monotonic() + float(seconds)
        while True:
            seen = colour(dpy, root, win, px, py)
            if seen and (seen == want) == (test == "is"):
                break
            if time.monotonic() > end:
                print("not met within %s s: %s (last seen %s)" % (seconds, phase, seen or "nothing"), file=sys.stderr)
                return number
            time.sleep(POLL)
    print(seen)
    return 0


def find(dpy, want, rect):
    if rect is None:
        rect = (0, 0, x.XDisplayWidth(dpy, 0), x.XDisplayHeight(dpy, 0))
    rx, ry, rw, rh = rect
    with screen_image(dpy, rx, ry, rw, rh) as im:
        if im is None:
            return None
        r, g, b = int(want[1:3], 16), int(want[3:5], 16), int(want[5:7], 16)
        if im.bits_per_pixel != 32:
            # Not the server these scripts start; look pixel by pixel.
            for yy in range(rh):
                for xx in range(rw):
                    if rgb_of(im, x.XGetPixel(ctypes.byref(im), xx, yy)) == [r, g, b]:
                        return rx + xx, ry + yy
            return None
        value = (r << shift(im.red_mask)) | (g << shift(im.green_mask)) | (b << shift(im.blue_mask))
        mask = im.red_mask | im.green_mask | im.blue_mask
        data = ctypes.string_at(im.data, im.bytes_per_line * rh)
        order = "little" if im.byte_order == 0 else "big"
        # The colour bytes of the pixel; the fourth byte (unused) may hold anything.
        key = bytes(value.to_bytes(4, order)[i] for i in range(4) if mask.to_bytes(4, order)[i])
        lead = next(i for i in range(4) if mask.to_bytes(4, order)[i])
        start = 0
        while True:
            i = data.find(key, start)
            if i < 0:
                return None
            at = i - lead
            if at >= 0 and at % 4 == 0 and (at % im.bytes_per_line) // 4 < rw:
                return rx + (at % im.bytes_per_line) // 4, ry + at // im.bytes_per_line
            start = i + 1


def grab_rgb(dpy, rx, ry, rw, rh):
    """The screen's rectangle as RGB bytes, row by row, or None."""
    with screen_image(dpy, rx, ry, rw, rh) as im:
        if im is None:
            return None
        if im.bits_per_pixel != 32 or im.byte_order != 0 or \
                (im.red_mask, im.green_mask, im.blue_mask) != (0xFF0000, 0xFF00, 0xFF):
            sys.exit("an X server of another pixel format")
        data = ctypes.string_at(im.data, im.bytes_per_line * rh)
        out = bytearray(rw * rh * 3)
        for row in range(rh):
            line = data[row * im.bytes_per_line:row * im.bytes_per_line + rw * 4]
            out[row * rw * 3 + 0:(row + 1) * rw * 3:3] = line[2::4]
            out[row * rw * 3 + 1:(row + 1) * rw * 3:3] = line[1::4]
            out[row * rw * 3 + 2:(row + 1) * rw * 3:3] = line[0::4]
        return bytes(out)


def burst(dpy, win, px, py, w, h, count, pause, prefix):
    root = x.XDefaultRootWindow(dpy)
    for n in range(1, count + 1):
        at = to_screen(dpy, root, win, px, py)
        rgb = grab_rgb(dpy, at[0], at[1], w, h) if at else None
        if rgb is None:
            print("cannot read the screen", file=sys.stderr)
            return 1
        with open("%s-%02d.ppm" % (prefix, n), "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (w, h) + rgb)
        time.sleep(pause)
    return 0


def count(path, want, rects):
    with open(path, "rb") as f:
        data = f.read()
    magic, size, maxval, rgb = data.split(b"\n", 3)
    w, h = (int(v) for v in size.split())
    if magic != b"P6" or maxval != b"255" or len(rgb) != w * h * 3:
        sys.exit("%s is not a picture of this kind" % path)
    key = bytes(int(want[i:i + 2], 16) for i in (1, 3, 5))
    for rx, ry, rw, rh in rects:
        n = 0
        for row in range(max(ry, 0), min(ry + rh, h)):
            line = rgb[(row * w + max(rx, 0)) * 3:(row * w + min(rx + rw, w)) * 3]
            n += sum(1 for i in range(0, len(line), 3) if line[i:i + 3] == key)
        print(n)
    return 0


def main(args):
    if len(args) >= 4 and args[0] in ("pixel", "wait"):
        dpy = open_display()
        win, px, py = window(dpy, args[1]), int(args[2]), int(args[3])
        if args[0] == "pixel":
            c = colour(dpy, x.XDefaultRootWindow(dpy), win, px, py)
            print(c)
            return 0 if c else 1
        if len(args) > 4:
            return wait(dpy, win, px, py, args[4:])
    if len(args) in (2, 6) and args[0] == "find":
        dpy = open_display()
        at = find(dpy, args[1].upper(), tuple(int(a) for a in args[2:]) if len(args) == 6 else None)
        if at is None:
            return 1
        print("%d %d" % at)
        return 0
    if len(args) == 9 and args[0] == "burst":
        dpy = open_display()
        return burst(dpy, window(dpy, args[1]), *(int(a) for a in args[2:7]), float(args[7]), args[8])
    if len(args) >= 7 and (len(args) - 3) % 4 == 0 and args[0] == "count":
        nums = [int(a) for a in args[3:]]
        return count(args[1], args[2].upper(), [nums[i:i + 4] for i in range(0, len(nums), 4)])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
