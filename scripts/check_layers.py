#!/usr/bin/env python3
"""Checks that the libraries depend downward only.

Every folder of the project's libraries has a layer (LAYERS below, the order gui/CMakeLists.txt
states). A source file may include headers of its own folder and of lower layers; an include from
a higher layer, or from another folder of the same layer, is an error. The same holds for the
libraries each ks_library() call links (DEPS) and for the tests: tests/X may include what X may,
the test helpers of tests/X and of lower layers, and tests/common.

GDI+ objects have one owner each: outside gui/draw (and its tests, which exercise the flat API
itself), no source or test may call GdipDelete…/GdipDispose… by hand; it holds the object in an
owner of gui/draw/GdiplusOwners.h instead.

  check_layers.py [ROOT]   checks the tree (default: the project root); exit 1 on any error.
It first checks itself on a small made-up tree with one fault of each kind.
"""
import os
import re
import sys
import tempfile

# folder -> layer, from the bottom up; folders of one layer may not use each other
LAYERS = {
    "util": 0,
    "sysinfo": 1,
    "gui/draw": 2,
    "gui/foundation": 3,
    "gui/control": 4,
    "gui/window": 5,
    "gui/controls": 6,
    "gui/msgbox": 7,
    "gui/scroll": 7,
    "gui/edit": 8,
    "gui/listview": 9,
    "app": 10,
}
TEST_COMMON = "tests/common"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
LIBRARY_CALL = re.compile(r"ks_library\(\s*(\w+)([^)]*)\)", re.S)
RAW_GDIPLUS_DELETE = re.compile(r"\bGdip(?:Delete|Dispose)\w*")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
GDIPLUS_OWNERS = ("gui/draw/", "tests/gui/draw/")


def folder_of(rel):
    """The layered folder a project-relative path belongs to, or None."""
    parts = rel.split("/")
    if parts[0] in ("util", "sysinfo", "app"):
        return parts[0]
    if parts[0] == "gui" and len(parts) > 2:
        return "gui/" + parts[1]
    return None


def library_folder(name):
    """The folder of a library target name (gui_scroll -> gui/scroll), or None."""
    if name in ("util", "sysinfo", "app"):
        return name
    if name.startswith("gui_"):
        return "gui/" + name[4:]
    return None


def allowed(own, other):
    """Whether a file of folder own may use folder other."""
    return own == other or LAYERS[other] < LAYERS[own]


def check_sources(root, errors):
    for top in ("util", "sysinfo", "gui", "app", "tests"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    check_file(root, os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/"), errors)


def check_file(root, rel, errors):
    is_test = rel.startswith("tests/")
    own = folder_of(rel[len("tests/"):] if is_test else rel)
    if is_test and rel.startswith(TEST_COMMON + "/"):
        own = None  # the shared test helpers stand below every test
    if own is None and not is_test:
        return
    if own is not None and own not in LAYERS:
        errors.append(f"{rel}: folder {own} has no layer; give it one in scripts/check_layers.py and gui/CMakeLists.txt")
        return
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        text = f.read()
    check_gdiplus_owners(rel, text, errors)
    for match in INCLUDE.finditer(text):
        target = match.group(1)
        line = text.count("\n", 0, match.start()) + 1
        beside = os.path.normpath(os.path.join(os.path.dirname(rel), target)).replace(os.sep, "/")
        if os.path.exists(os.path.join(root, beside)):
            target = beside
        if target.startswith("tests/"):
            if not is_test:
                errors.append(f"{rel}:{line}: includes test code {target}")
                continue
            if target.startswith(TEST_COMMON + "/"):
                continue
            other = folder_of(target[len("tests/"):])
        else:
            other = folder_of(target)
        if other is None:
            continue
        if other not in LAYERS:
            errors.append(f"{rel}:{line}: includes {target} of {other}, a folder with no layer")
        elif own is None:
            if is_test and rel.startswith(TEST_COMMON + "/"):
                errors.append(f"{rel}:{line}: the shared test helpers include {target}")
        elif not allowed(own, other):
            way = "beside" if LAYERS[other] == LAYERS[own] else "above"
            errors.append(f"{rel}:{line}: {own} includes {target} of {other}, a layer {way} it")


def check_gdiplus_owners(rel, text, errors):
    """A GDI+ object deleted by hand outside the draw layer (comments aside)."""
    if rel.startswith(GDIPLUS_OWNERS):
        return
    code = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for match in RAW_GDIPLUS_DELETE.finditer(code):
        line = code.count("\n", 0, match.start()) + 1
        errors.append(f"{rel}:{line}: deletes a GDI+ object by hand ({match.group(0)}); "
                      "hold it in an owner of gui/draw/GdiplusOwners.h")


def check_links(root, errors):
    for dirpath, dirnames, filenames in (w for top in ("util", "sysinfo", "gui") for w in os.walk(os.path.join(root, top))):
        dirnames.sort()
        if "CMakeLists.txt" not in filenames:
            continue
        rel = os.path.relpath(os.path.join(dirpath, "CMakeLists.txt"), root).replace(os.sep, "/")
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        for match in LIBRARY_CALL.finditer(text):
            own = library_folder(match.group(1))
            if own not in LAYERS:
                errors.append(f"{rel}: library {match.group(1)} has no layer")
                continue
            deps = re.search(r"DEPS((?:\s+\w+)*?)(?:\s+(?:SYSLIBS|RECURSE)\b|\s*$)", match.group(2))
            for dep in (deps.group(1).split() if deps else []):
                other = library_folder(dep)
                if other is None:
                    continue
                if other not in LAYERS or not allowed(own, other) or other == own:
                    errors.append(f"{rel}: {match.group(1)} links {dep}, which is not a layer below it")


def check(root):
    errors = []
    check_sources(root, errors)
    check_links(root, errors)
    return errors


def self_test():
    """A made-up tree with one fault of each kind, and a clean one."""
    files = {
        "gui/draw/Low.h": '#include "util/Text.h"\n',
        "gui/control/Base.h": '#include "gui/draw/Low.h"\n#include "Base2.h"\n',
        "gui/control/Base2.h": "// the path goes with its owner, not by GdipDeletePath\n/* nor GdipDisposeImage */\n",
        "gui/draw/Owners.h": "using PathOwner = Owner<GpPath, &GdipDeletePath>;\n",
        "tests/gui/draw/OwnersTest.cpp": "TEST(Owners, Path) { GdipDeletePath(Make()); }\n",
        "gui/control/CMakeLists.txt": "ks_library(gui_control DEPS gui_draw gui_foundation SYSLIBS gdi32)\n",
        "util/Text.h": "",
        "sysinfo/CMakeLists.txt": "ks_library(sysinfo DEPS util SYSLIBS ole32)\n",
        "tests/common/Help.h": "",
        "tests/gui/control/Fixture.h": '#include "tests/common/Help.h"\n#include "gui/control/Base.h"\n',
        "tests/gui/scroll/T.cpp": '#include "tests/gui/control/Fixture.h"\n',
    }
    faults = {
        "gui/draw/Up.cpp": ('#include "gui/control/Base.h"\n', "gui/draw includes gui/control/Base.h of gui/control, a layer above"),
        "gui/msgbox/Side.cpp": ('#include "gui/scroll/Bar.h"\n', "gui/msgbox includes gui/scroll/Bar.h of gui/scroll, a layer beside"),
        "util/Up.cpp": ('#include "sysinfo/Wmi.h"\n', "util includes sysinfo/Wmi.h of sysinfo, a layer above"),
        "gui/newthing/X.cpp": ("", "folder gui/newthing has no layer"),
        "gui/window/Test.cpp": ('#include "tests/common/Help.h"\n', "includes test code"),
        "tests/gui/draw/T.cpp": ('#include "tests/gui/control/Fixture.h"\n', "gui/draw includes tests/gui/control/Fixture.h"),
        "gui/draw/CMakeLists.txt": ("ks_library(gui_draw DEPS util gui_window SYSLIBS gdi32)\n", "gui_draw links gui_window"),
        "util/CMakeLists.txt": ("ks_library(util RECURSE DEPS sysinfo)\n", "util links sysinfo"),
        "gui/controls/Raw.cpp": ("/* a\n   comment */\nvoid F(GpPath* p) { DllExports::GdipDeletePath(p); }\n",
                                 "Raw.cpp:3: deletes a GDI+ object by hand (GdipDeletePath)"),
        "tests/app/RawTest.cpp": ("void G(GpImage* i) { GdipDisposeImage(i); }\n",
                                  "deletes a GDI+ object by hand (GdipDisposeImage)"),
    }
    with tempfile.TemporaryDirectory() as clean, tempfile.TemporaryDirectory() as faulty:
        for root, tree in ((clean, files), (faulty, {**files, **{k: v[0] for k, v in faults.items()}})):
            for rel, content in tree.items():
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                    f.write(content)
        ok = True
        found = check(clean)
        if found:
            print("self-test: errors in the clean tree:", *found, sep="\n  ")
            ok = False
        found = check(faulty)
        for rel, (_, message) in faults.items():
            if not any(e.startswith(rel) and message in e for e in found):
                print(f"self-test: not found: {rel}: {message}")
                ok = False
        if len(found) != len(faults):
            print("self-test: expected one error per fault, got:", *found, sep="\n  ")
            ok = False
    return ok


def main(argv):
    if not self_test():
        print("check_layers: the checker itself fails on its made-up tree")
        return 1
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    errors = check(root)
    for e in errors:
        print(e)
    print(f"check_layers: {len(errors)} error(s)" if errors else "check_layers: every include and link goes to a lower layer")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
