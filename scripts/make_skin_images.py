#!/usr/bin/env python3
"""The window library's 20 built-in skin images.

  make_skin_images.py --out DIR       draws the images and writes DIR/skin01.png .. skin20.png
  make_skin_images.py --cpp OUT.cpp --from DIR
                                      writes a C++ source that carries the PNG files of DIR as
                                      byte arrays (the build runs this for gui_foundation)

Only the Python standard library is used (PNG written with zlib and struct). Strips are frames
laid side by side with one-pixel separator columns in their key colour; the users of each strip
rely on its frame order, which the drawing functions below keep.
"""
import argparse, math, os, struct, zlib

MAGENTA = (255, 0, 255, 255)      # default key colour 0xFF00FF
DARK_MAGENTA = (127, 0, 127, 255)  # key colour 0x7F007F
THEME = (0xDD, 0x4D, 0xA7)         # theme colour 0xA74DDD as r, g, b


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]

    def blend(self, x, y, colour, cover=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0:
            return
        r, g, b, a = colour
        a = a * min(cover, 1.0) / 255.0
        R, G, B, A = self.px[y][x]
        A /= 255.0
        out_a = a + A * (1 - a)
        if out_a <= 0:
            self.px[y][x] = (0, 0, 0, 0)
            return
        mix = lambda s, d: int(round((s * a + d * A * (1 - a)) / out_a))
        self.px[y][x] = (mix(r, R), mix(g, G), mix(b, B), int(round(out_a * 255)))

    def shape(self, inside, colour, x0=0, y0=0, x1=None, y1=None, ss=4):
        """Fills the points p for which inside(px, py) holds, anti-aliased by supersampling."""
        x1 = self.w if x1 is None else x1
        y1 = self.h if y1 is None else y1
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                n = 0
                for j in range(ss):
                    for i in range(ss):
                        if inside(x + (i + 0.5) / ss, y + (j + 0.5) / ss):
                            n += 1
                if n:
                    self.blend(x, y, colour, n / (ss * ss))

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.blend(xx, yy, colour)

    def column(self, x, colour):
        for y in range(self.h):
            self.px[y][x] = colour

    def paste(self, other, ox, oy=0):
        for y in range(other.h):
            for x in range(other.w):
                if 0 <= ox + x < self.w and 0 <= oy + y < self.h:
                    self.px[oy + y][ox + x] = other.px[y][x]

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        ihdr = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


# ---- shapes -------------------------------------------------------------------------------

def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def polyline(points, width):
    half = width / 2.0
    def inside(x, y):
        return any(seg_dist(x, y, *points[i], *points[i + 1]) <= half for i in range(len(points) - 1))
    return inside


def triangle(a, b, c):
    def sign(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    def inside(x, y):
        p = (x, y)
        d1, d2, d3 = sign(p, a, b), sign(p, b, c), sign(p, c, a)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2.0


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def frame_of(inner, outer):
    return lambda x, y: outer(x, y) and not inner(x, y)


def strip(frames, key):
    """Frames (canvases of one height) joined with one key-colour column between each two."""
    h = frames[0].h
    w = sum(f.w for f in frames) + len(frames) - 1
    c = Canvas(w, h)
    x = 0
    for i, f in enumerate(frames):
        c.paste(f, x)
        x += f.w
        if i < len(frames) - 1:
            c.column(x, key)
            x += 1
    return c


# ---- the images ---------------------------------------------------------------------------

GREEN = (46, 160, 67, 255)
GREY = (102, 102, 102, 255)
BLUE = (51, 122, 204, 255)
LIGHT_BLUE = (120, 170, 230, 255)
WHITE = (255, 255, 255, 255)


def img_arrow_down():             # 1: 7 x 5 dark grey triangle pointing down
    c = Canvas(7, 5)
    c.shape(triangle((0, 0.5), (7, 0.5), (3.5, 4.5)), GREY)
    return c


def tick(c, x, y, w, h, colour, width):
    c.shape(polyline([(x + w * 0.08, y + h * 0.52), (x + w * 0.38, y + h * 0.85), (x + w * 0.92, y + h * 0.15)],
                     width), colour)


def img_tick():                   # 2: 13 x 12 green tick on transparent pixels
    c = Canvas(13, 12)
    tick(c, 0, 0, 13, 12, GREEN, 2.2)
    return c


def img_arrow_right():            # 3: 6 x 11 blue triangle pointing right
    c = Canvas(6, 11)
    c.shape(triangle((0.5, 0.5), (5.5, 5.5), (0.5, 10.5)), BLUE)
    return c


def img_radio_dot():              # 4: 14 x 14 green dot (checked radio item of a popup menu)
    c = Canvas(14, 14)
    c.shape(disc(7, 7, 3.6), GREEN)
    return c


def img_small_dot():              # 5: 6 x 6 grey dot
    c = Canvas(6, 6)
    c.shape(disc(3, 3, 2.4), GREY)
    return c


def box(colour_border, colour_fill):
    f = Canvas(21, 16)
    f.shape(round_rect(3, 1, 18, 15, 2.5), colour_fill)
    f.shape(frame_of(round_rect(4, 2, 17, 14, 1.8), round_rect(3, 1, 18, 15, 2.5)), colour_border)
    return f


def img_check_strip():            # 6: 131 x 16, six 21 x 16 frames, key 0xFF00FF
    big = Canvas(21, 16)
    tick(big, 2, 1, 17, 14, GREEN, 2.6)          # 1 large tick
    hover = box((*THEME, 255), WHITE)            # 2 box for the hover state
    t3 = Canvas(21, 16)
    tick(t3, 5, 3, 11, 10, GREEN, 2.0)           # 3 tick
    t4 = Canvas(21, 16)
    tick(t4, 5, 3, 11, 10, GREEN, 2.0)           # 4 tick (shown scaled during animations)
    normal = box((150, 150, 150, 255), WHITE)    # 5 box for the normal state
    disabled = box((200, 200, 200, 255), (235, 235, 235, 255))  # 6 box for the disabled state
    return strip([big, hover, t3, t4, normal, disabled], MAGENTA)


def small_icon(kind, colour):
    f = Canvas(14, 14)
    if kind == 0:
        f.shape(disc(7, 7, 5.5), colour)
    elif kind == 1:
        f.shape(round_rect(2, 2, 12, 12, 2), colour)
    elif kind == 2:
        f.shape(triangle((7, 1.5), (12.5, 12), (1.5, 12)), colour)
    elif kind == 3:
        f.shape(ring(7, 7, 4.5, 2), colour)
    else:
        f.shape(polyline([(3, 3), (11, 11)], 2.2), colour)
        f.shape(polyline([(11, 3), (3, 11)], 2.2), colour)
    return f


def img_small_strip():            # 7: 74 x 14, five 14 x 14 frames, key 0x7F007F
    colours = [GREEN, BLUE, (230, 160, 40, 255), (*THEME, 255), (200, 60, 60, 255)]
    return strip([small_icon(i, colours[i]) for i in range(5)], DARK_MAGENTA)


def img_check_mark():             # 8: 14 x 14 green tick (checked item of a popup menu)
    c = Canvas(14, 14)
    tick(c, 1, 1, 12, 12, GREEN, 2.0)
    return c


def img_chevron():                # 9: 14 x 14 light blue chevron pointing down
    c = Canvas(14, 14)
    c.shape(polyline([(3, 5), (7, 9), (11, 5)], 2.0), LIGHT_BLUE)
    return c


def img_three_icons():            # 10: 44 x 14, three small icons
    c = Canvas(44, 14)
    c.paste(small_icon(0, GREY), 0)
    c.paste(small_icon(1, GREY), 15)
    c.paste(small_icon(3, GREY), 30)
    return c


def glow(w, h, colour, peak):
    """Transparent at the left and right ends, strongest in the middle."""
    c = Canvas(w, h)
    for y in range(h):
        v = 1.0 - abs((y + 0.5) / h - 0.5) * 1.6
        for x in range(w):
            u = math.sin(math.pi * (x + 0.5) / w) ** 2
            a = int(round(peak * u * max(0.0, v)))
            if a > 0:
                c.px[y][x] = (colour[0], colour[1], colour[2], a)
    return c


def caption_glyph(kind, f, colour, cx, cy):
    if kind == "skin":       # a shirt
        f.shape(triangle((cx - 6, cy - 3), (cx - 3, cy - 6), (cx - 2, cy - 2)), colour)
        f.shape(triangle((cx + 6, cy - 3), (cx + 3, cy - 6), (cx + 2, cy - 2)), colour)
        f.shape(round_rect(cx - 3.5, cy - 5.5, cx + 3.5, cy + 6, 1), colour)
    elif kind == "menu":     # three lines
        for dy in (-4, 0, 4):
            f.shape(polyline([(cx - 5, cy + dy), (cx + 5, cy + dy)], 1.5), colour)
    elif kind == "min":
        f.shape(polyline([(cx - 5, cy + 1), (cx + 5, cy + 1)], 1.6), colour)
    elif kind == "max":
        f.shape(frame_of(round_rect(cx - 3.7, cy - 3.7, cx + 3.7, cy + 3.7, 0.1),
                         round_rect(cx - 5, cy - 5, cx + 5, cy + 5, 0.1)), colour)
    elif kind == "restore":
        f.shape(frame_of(round_rect(cx - 2.4, cy - 5 + 1.3, cx + 5 - 1.3, cy + 2.4, 0.1),
                         round_rect(cx - 3, cy - 5, cx + 5, cy + 3, 0.1)), colour)
        f.shape(round_rect(cx - 5, cy - 2, cx + 3, cy + 5, 0.1), (0, 0, 0, 0))
        f.shape(frame_of(round_rect(cx - 3.7, cy - 0.7, cx + 1.7, cy + 3.7, 0.1),
                         round_rect(cx - 5, cy - 2, cx + 3, cy + 5, 0.1)), colour)
    elif kind == "close":
        f.shape(polyline([(cx - 4.5, cy - 4.5), (cx + 4.5, cy + 4.5)], 1.6), colour)
        f.shape(polyline([(cx + 4.5, cy - 4.5), (cx - 4.5, cy + 4.5)], 1.6), colour)
    elif kind == "help":
        f.shape(ring(cx, cy - 1.5, 3.2, 1.5), colour, y1=int(cy))
        f.shape(polyline([(cx + 3, cy - 1.5), (cx, cy + 1.5), (cx, cy + 2.5)], 1.5), colour)
        f.shape(disc(cx, cy + 5, 0.9), colour)
    else:                    # "pin" and other spare faces: a dot
        f.shape(disc(cx, cy, 2.5), colour)


def caption_face(kind, state, w, h=20):
    """state: 0 normal, 1 hot, 2 pressed, 3 disabled."""
    f = Canvas(w, h)
    if state == 1:
        f.rect(0, 0, w, h, (232, 17, 35, 230) if kind == "close" else (255, 255, 255, 60))
    elif state == 2:
        f.rect(0, 0, w, h, (170, 10, 25, 240) if kind == "close" else (0, 0, 0, 60))
    colour = (255, 255, 255, 120) if state == 3 else WHITE
    caption_glyph(kind, f, colour, w / 2.0, h / 2.0)
    return f


def img_caption_strip_0():        # 14: 925 x 20, 30 frames, key 0x7F007F
    # 1-5 spare faces, 6-9 skin, 10 spare, 11-14 menu, 15-18 minimise, 19-22 maximise,
    # 23-26 restore, 27-30 close; four states each: normal, hot, pressed, disabled
    frames = [caption_face("help", s, 28) for s in (0, 1, 2, 3)] + [caption_face("pin", 0, 28)]
    frames += [caption_face("skin", s, 28) for s in range(4)] + [caption_face("pin", 3, 28)]
    for kind in ("menu", "min", "max", "restore"):
        frames += [caption_face(kind, s, 28) for s in range(4)]
    frames += [caption_face("close", s, 42) for s in range(4)]
    return strip(frames, DARK_MAGENTA)


def img_caption_strip_1():        # 15: 554 x 20, 18 frames, key 0xFF00FF
    # 1-3 close, 4-6 maximise, 7-9 restore, 10-12 minimise, 13-15 menu, 16-18 skin;
    # three states each: normal, hot, pressed
    frames = [caption_face("close", s, 39) for s in range(3)]
    for kind in ("max", "restore", "min", "menu", "skin"):
        frames += [caption_face(kind, s, 28) for s in range(3)]
    return strip(frames, MAGENTA)


def img_info():                   # 16: 16 x 16 information sign
    c = Canvas(16, 16)
    c.shape(disc(8, 8, 7.2), BLUE)
    c.shape(disc(8, 4.6, 1.2), WHITE)
    c.shape(polyline([(8, 7.2), (8, 12)], 2.0), WHITE)
    return c


def img_warning():                # 17: 16 x 16 warning sign
    c = Canvas(16, 16)
    c.shape(triangle((8, 0.8), (15.4, 14.8), (0.6, 14.8)), (235, 170, 30, 255))
    c.shape(polyline([(8, 5.5), (8, 9.8)], 1.8), WHITE)
    c.shape(disc(8, 12.4, 1.0), WHITE)
    return c


def img_line():                   # 18: 481 x 7 light line, fading towards its ends
    return glow(481, 7, (255, 255, 255), 255)


def img_square():                 # 19: 16 x 16 plain rounded square
    c = Canvas(16, 16)
    c.shape(round_rect(1, 1, 15, 15, 3), (*THEME, 255))
    return c


def nine_grid_marks(c, columns, rows):
    """Marks a skin picture's nine-grid: opaque 0xFF00FF pixels in pixel row 1 at the columns and
    in pixel column 1 at the rows that bound its middle band. A state skin slices the picture
    there: corners at their own size, edges and centre repeated to fill any size. The marked
    columns and rows, and the column and row before the first marks, belong to no slice."""
    for x in columns:
        c.px[1][x] = MAGENTA
    for y in rows:
        c.px[y][1] = MAGENTA


def img_message_button():         # 20: 41 x 24, three 13 x 24 faces, key 0x7F007F
    # Each face is a nine-grid (marks at columns 5 and 8, rows 5 and 19): 4 x 4 corners, a 2 pixel
    # wide and 13 pixel high middle, so a face covers a button of any size.
    faces = []
    for fill, border in (((250, 250, 250, 255), (190, 190, 190, 255)),
                         ((255, 255, 255, 255), (*THEME, 255)),
                         ((225, 225, 225, 255), (140, 140, 140, 255))):
        f = Canvas(13, 24)
        f.shape(round_rect(0, 0, 13, 24, 3), border)
        f.shape(round_rect(1, 1, 12, 23, 2.2), fill)
        nine_grid_marks(f, (5, 8), (5, 19))
        faces.append(f)
    return strip(faces, DARK_MAGENTA)


IMAGES = [
    img_arrow_down, img_tick, img_arrow_right, img_radio_dot, img_small_dot,
    img_check_strip, img_small_strip, img_check_mark, img_chevron, img_three_icons,
    lambda: glow(161, 28, (255, 255, 255), 200), lambda: glow(90, 24, (255, 255, 255), 200),
    lambda: glow(126, 23, (200, 245, 255), 210),
    img_caption_strip_0, img_caption_strip_1, img_info, img_warning, img_line, img_square,
    img_message_button,
]

SIZES = [(7, 5), (13, 12), (6, 11), (14, 14), (6, 6), (131, 16), (74, 14), (14, 14), (14, 14), (44, 14),
         (161, 28), (90, 24), (126, 23), (925, 20), (554, 20), (16, 16), (16, 16), (481, 7), (16, 16), (41, 24)]


def write_images(out):
    os.makedirs(out, exist_ok=True)
    for n, make in enumerate(IMAGES, 1):
        c = make()
        assert (c.w, c.h) == SIZES[n - 1], (n, c.w, c.h)
        with open(os.path.join(out, "skin%02d.png" % n), "wb") as f:
            f.write(c.png())


def write_cpp(source_dir, out):
    lines = ["// Generated by scripts/make_skin_images.py from gui/foundation/skin/*.png: do not edit.",
             '#include "gui/foundation/SkinImages.h"', "", "namespace ks {", "", "namespace {", ""]
    for n in range(1, 21):
        lines += byte_array_lines("kSkin%02d" % n, os.path.join(source_dir, "skin%02d.png" % n))
    lines += ["const CarriedImage kImages[kSkinImageCount] = {"]
    for n in range(1, 21):
        w, h = SIZES[n - 1]
        lines.append("    {kSkin%02d, sizeof kSkin%02d, %d, %d}," % (n, n, w, h))
    lines += ["};", "", "} // namespace", "",
              "const CarriedImage* CarriedSkinImage(int number)",
              "{",
              "    return number >= 1 && number <= kSkinImageCount ? &kImages[number - 1] : nullptr;",
              "}", "", "} // namespace ks", ""]
    write_if_changed(out, "\n".join(lines))


def byte_array_lines(name, path):
    """The file's bytes as the lines of a C++ array definition, followed by an empty line."""
    data = open(path, "rb").read()
    lines = ["const std::uint8_t %s[%d] = {" % (name, len(data))]
    for i in range(0, len(data), 24):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[i:i + 24]) + ",")
    return lines + ["};", ""]


def write_if_changed(path, text):
    """Writes the text unless the file holds it already (the build then sees nothing new)."""
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as f:
            f.write(text)


def run_command_line(write_pictures, write_source):
    """--out DIR draws the pictures into DIR; --cpp OUT --from DIR writes the carrying source."""
    p = argparse.ArgumentParser()
    p.add_argument("--out")
    p.add_argument("--cpp")
    p.add_argument("--from", dest="source")
    a = p.parse_args()
    if a.out:
        write_pictures(a.out)
    if a.cpp:
        write_source(a.source, a.cpp)


if __name__ == "__main__":
    run_command_line(write_images, write_cpp)
