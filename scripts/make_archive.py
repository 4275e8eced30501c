#!/usr/bin/env python3
"""Builds the carried ZIP archive: the 14 entries of the driver package in their fixed order,
deflated. With --payload the entries come from that folder (a distributor's real package);
otherwise the project's stand-in set is made from the stand-in tool and DLL and placeholders."""
import argparse, os, sys, zipfile

ENTRIES = [
    "asiolink.dll", "voriduderava.exe", "devcon32.dll", "devcon64.dll",
    "x32/", "x32/asiovadpro.cat", "x32/asiovadpro.inf", "x32/asiovadpro.sys", "x32/difxapi.dll",
    "x64/", "x64/asiovadpro.cat", "x64/asiovadpro.inf", "x64/asiovadpro.sys", "x64/difxapi.dll",
]

STANDIN_NOTE = ("Stand-in for the driver package entry '%s'.\r\n"
                "The driver package itself is not part of this project; build with KS_PAYLOAD_DIR "
                "pointing at the real package to carry it.\r\n")

def standin_bytes(name, tool, dll):
    if name in ("devcon32.dll", "devcon64.dll"):
        return open(tool, "rb").read()
    if name == "asiolink.dll":
        return open(dll, "rb").read()
    if name.endswith(".inf"):
        return ("; stand-in setup information\r\n[Version]\r\nSignature=\"$WINDOWS NT$\"\r\n"
                "Class=MEDIA\r\n; %s\r\n" % name).encode()
    return (STANDIN_NOTE % name).encode()

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--payload", default="")
    ap.add_argument("--tool", default="")
    ap.add_argument("--dll", default="")
    a = ap.parse_args()
    tmp = a.out + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name in ENTRIES:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            if name.endswith("/"):
                info.external_attr = 0x10
                z.writestr(info, b"")
                continue
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0x20
            if a.payload:
                path = os.path.join(a.payload, *name.split("/"))
                data = open(path, "rb").read()
            else:
                data = standin_bytes(name, a.tool, a.dll)
            z.writestr(info, data)
    os.replace(tmp, a.out)

if __name__ == "__main__":
    sys.exit(main())
