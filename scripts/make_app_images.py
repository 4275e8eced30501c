#!/usr/bin/env python3
"""The application's own pictures (main window, menus, device list and about window).

  make_app_images.py --out DIR        draws the pictures and writes DIR/<name>.png
  make_app_images.py --cpp OUT.cpp --from DIR
                                      writes a C++ source that carries the PNG files of DIR as
                                      byte arrays (the build runs this for the app library)

Drawn with the skin images' canvas (make_skin_images.py) in Python's standard library, except the
about picture's heading: --out renders its text with ImageMagick's `convert` and the WenQuanYi
Micro Hei face at Debian's path (HEADING_FONT, package fonts-wqy-microhei), both installed by
scripts/setup.sh. --cpp needs neither: it only packs the PNG files. The order of NAMES is the
order of the AppImage enumeration in app/AppImages.h.
"""
import os, sys

sys.dont_write_bytecode = True  # nothing left behind in scripts/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_images import (Canvas, byte_array_lines, disc, polyline, round_rect, run_command_line,  # noqa: E402
                              write_if_changed)

WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
THEME = (0xDD, 0x4D, 0xA7, 255)
DARK_THEME = (0xA8, 0x32, 0x7E, 255)
DARK_GREY = (0x3D, 0x3D, 0x3D, 255)
LIGHT_GREY = (0xEF, 0xEF, 0xEF, 255)
MAGENTA = (255, 0, 255, 255)


def product_icon():                       # 40 x 40: a speaker with two waves, black with a white dot
    # The window tints it: opaque black takes the theme colour and white stays white.
    c = Canvas(40, 40)
    c.shape(lambda x, y: 6 <= x <= 13 and 14 <= y <= 26, BLACK)
    c.shape(lambda x, y: 13 <= x <= 21 and abs(y - 20) <= 6 + (x - 13) * 1.0, BLACK, 13, 4, 22, 36)
    for r in (8.0, 14.0):
        c.shape(lambda x, y, r=r: abs(((x - 20) ** 2 + (y - 20) ** 2) ** 0.5 - r) <= 1.4 and x > 25 and
                abs(y - 20) < (x - 20) * 1.3, BLACK)
    c.shape(disc(10, 20, 1.8), WHITE, 7, 17, 14, 24)
    return c


def side_picture():                       # 110 x 400: soft bars and circles over the panel colour
    c = Canvas(110, 400)
    for y in range(400):
        a = int(30 + 60 * y / 399)
        for x in range(110):
            c.px[y][x] = (0, 0, 0, a)
    c.shape(disc(20, 70, 34), (255, 255, 255, 28), 0, 30, 60, 110)
    c.shape(disc(92, 300, 46), (255, 255, 255, 22), 40, 250, 110, 350)
    for i, h in enumerate((30, 54, 40, 70, 46)):      # a small level meter
        x = 25 + i * 13
        c.rect(x, 220 - h, 8, h, (255, 255, 255, 150))
    return c


def face(kind, hover):
    f = Canvas(29, 30)
    if hover:
        f.rect(0, 0, 29, 30, (255, 255, 255, 40))
    if kind == "menu":
        for y in (10, 15, 20):
            f.shape(polyline([(8.5, y), (20.5, y)], 1.6), WHITE)
    elif kind == "min":
        f.shape(polyline([(8.5, 16), (20.5, 16)], 1.6), WHITE)
    else:
        f.shape(polyline([(9.5, 10), (19.5, 20)], 1.6), WHITE)
        f.shape(polyline([(19.5, 10), (9.5, 20)], 1.6), WHITE)
    return f


def title_strip():                        # 181 x 30: menu, minimise, close, then their hover faces
    faces = [face(k, False) for k in ("menu", "min", "close")] + [face(k, True) for k in ("menu", "min", "close")]
    s = Canvas(181, 30)
    for i, f in enumerate(faces):         # each face followed by a key column at x = 30, 60 ... 180
        s.paste(f, 0 if i == 0 else 30 * i + 1)
        s.column(30 * (i + 1), MAGENTA)
    return s


def menu_icon():                          # 16 x 16: a small gear-like dot in the theme colour
    c = Canvas(16, 16)
    c.shape(disc(8, 8, 6.5), THEME)
    c.shape(disc(8, 8, 2.6), WHITE)
    return c


HEADING_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def text_coverage(text, width, height, size):
    """The text's coverage (0-255 per pixel, rows of width), rendered by ImageMagick with the
    WenQuanYi face (Debian's fonts-wqy-microhei)."""
    import subprocess
    raw = subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-background", "black", "-fill", "white",
                          "-font", HEADING_FONT, "-pointsize", str(size), "-gravity", "west", "label:" + text,
                          "-depth", "8", "gray:-"], check=True, capture_output=True).stdout
    return [raw[y * width:(y + 1) * width] for y in range(height)]


def about_background():                   # 350 x 450: header band, wave, white body, grey rule
    c = Canvas(350, 450)
    # the heading beside the logo, in white (the window draws no title of its own)
    for y, row in enumerate(text_coverage("关于我们", 120, 24, 20)):
        for x, a in enumerate(row):
            if a:
                c.blend(150 + x, 38 + y, WHITE, a / 255)
    for x in range(63, 131, 10):          # the logo's bars
        h = 22 + (x * 7) % 17
        c.rect(x, 60 - h, 6, h, WHITE)
    c.rect(63, 64, 68, 3, WHITE)
    c.shape(disc(300, 30, 40), (255, 255, 255, 25), 250, 0, 350, 80)
    c.shape(disc(30, 95, 28), (255, 255, 255, 20), 0, 60, 70, 112)
    import math
    for x in range(350):
        top = 100 + 8 * math.sin(x / 350 * 2 * math.pi)
        for y in range(88, 450):
            if y >= top + 1:
                c.px[y][x] = WHITE
            elif y >= top:
                c.blend(x, y, WHITE, top + 1 - y)
    c.rect(21, 358, 307, 2, LIGHT_GREY)
    return c


def close_cross(colour):                  # 26 x 26: a diagonal cross from (7, 7) to (18, 18)
    c = Canvas(26, 26)
    c.shape(polyline([(7.5, 7.5), (18.5, 18.5)], 1.8), colour)
    c.shape(polyline([(18.5, 7.5), (7.5, 18.5)], 1.8), colour)
    return c


def state_image(colour):                  # 24 x 24: a dot with a light ring
    c = Canvas(24, 24)
    c.shape(disc(12, 12, 9), colour)
    c.shape(disc(12, 12, 4), (255, 255, 255, 200))
    return c


WINDOW = (0x29, 0x2A, 0x3B, 255)          # the main window's background 0x3B2A29


def cell_button(fill):                    # 50 x 28, opaque: a flat rounded face on the window colour
    c = Canvas(50, 28)
    c.rect(0, 0, 50, 28, WINDOW)
    c.shape(round_rect(1, 2, 49, 26, 5), fill)
    return c


NAMES = [
    ("product_icon", product_icon),
    ("side_picture", side_picture),
    ("title_strip", title_strip),
    ("menu_icon", menu_icon),
    ("about_background", about_background),
    ("close_white", lambda: close_cross(WHITE)),
    ("close_dark", lambda: close_cross(DARK_GREY)),
    ("state_enabled", lambda: state_image((46, 160, 67, 255))),
    ("state_disabled", lambda: state_image((150, 150, 150, 255))),
    ("button_normal", lambda: cell_button(THEME)),
    ("button_hot", lambda: cell_button(DARK_THEME)),
]


def write_pictures(out):
    os.makedirs(out, exist_ok=True)
    for name, make in NAMES:
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(make().png())


def write_cpp(source_dir, out):
    lines = ["// Generated by scripts/make_app_images.py from app/res/images/*.png: do not edit.",
             '#include "app/AppImages.h"', "", "namespace app {", "", "namespace {", ""]
    for n, (name, _) in enumerate(NAMES):
        lines += byte_array_lines("kImage%d" % n, os.path.join(source_dir, name + ".png"))
    lines += ["} // namespace", "",
              "std::vector<std::uint8_t> AppImageBytes(AppImage image)",
              "{",
              "    switch (image) {"]
    for n in range(len(NAMES)):
        lines.append("    case static_cast<AppImage>(%d): return {kImage%d, kImage%d + sizeof kImage%d};" % (n, n, n, n))
    lines += ["    default: return {};", "    }", "}", "", "} // namespace app", ""]
    write_if_changed(out, "\n".join(lines))


if __name__ == "__main__":
    run_command_line(write_pictures, write_cpp)
