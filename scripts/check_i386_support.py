#!/usr/bin/env python3
"""Checks scripts/i386-support.sh (the set-up's road) and `scripts/emulation.sh on` against qemu-i386
entries of binfmt_misc that name another interpreter or run no 32-bit program: the project's entry
takes their place where its emulator runs, and where it does not, binfmt_misc is left as it was, so
a machine that ran 32-bit programs still runs them. `scripts/emulation.sh off` likewise: it removes
the entry where the kernel runs 32-bit programs without it, and elsewhere keeps it as it was.

Every case runs in a user and mount namespace with a binfmt_misc of its own (Linux 6.7 or later),
never on the machine's: its root has no right to that one anyway. A case starts on one of two kinds
of machine: one that runs 32-bit programs, and one that runs none. Where the kernel itself does not
give the kind asked for, an entry of the check's own registered first stands in for it (entries are
tried newest first, so every later entry comes before it): qemu's i386 emulator for a kernel that
runs them, /bin/false for one that runs none."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
qemu = "/usr/bin/qemu-i386-static"
ld32 = "/lib/i386-linux-gnu/ld-linux.so.2"
failures = []
passed = []

prelude = r'''
b=/proc/sys/fs/binfmt_misc
mount -t binfmt_misc binfmt_misc "$b" 2>/dev/null || { echo "@skip no binfmt_misc of its own in a user namespace here (Linux 6.7 or later needs it)"; exit 0; }
set -e
m='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
reg() { echo ":$1:M::$m:$2:$3" > "$b/register"; }
runs32() { case "$("$LD32" --version 2>/dev/null)" in *ld.so*) return 0 ;; *) return 1 ;; esac; }
if runs32; then kernel=runs; else kernel=none; fi
if [ "$BASE" != "$kernel" ]; then
  if [ "$BASE" = runs ]; then reg check-base "$QEMU" F; else reg check-base /bin/false F; fi
fi
if runs32; then now=runs; else now=none; fi
[ "$now" = "$BASE" ] || { echo "@skip no stand-in for a kernel that runs ${BASE/runs/32-bit programs} can be set up here"; exit 0; }
'''

report = r'''
echo "@rc $rc"
echo "@entries $(cd "$b" && ls | grep -vx -e register -e status -e check-base | tr '\n' ' ')"
if [ -e "$b/qemu-i386" ]; then sed 's/^/@entry /' "$b/qemu-i386"; fi
if runs32; then echo "@runs yes"; else echo "@runs no"; fi
echo "@before $before"
echo "@status $(bash "$HERE/scripts/emulation.sh" status)"
sed 's/^/@err /' "$CASE_DIR/err"
'''

# The stale entries: one naming an interpreter that is not there (registered without F, as the
# kernel opens an F entry's file at registration), an emulator elsewhere whose file has gone since
# (the kernel holds it: the entry still runs 32-bit programs), a program that is no emulator but
# ends with 0 as a running loader would, and the project's own whose file was broken when it was
# registered; and the project's own registered while its file worked, which goes on running 32-bit
# programs where the case breaks the emulator afterwards.
stale = {
    "": "",
    "off, naming a missing interpreter": 'reg qemu-i386 "$CASE_DIR/missing/qemu-i386" ""; echo 0 > "$b/qemu-i386"',
    "on, naming a missing interpreter": 'reg qemu-i386 "$CASE_DIR/missing/qemu-i386" ""',
    "on, naming an emulator whose file has gone since": 'cp "$QEMU" "$CASE_DIR/qemu-copy"; reg qemu-i386 "$CASE_DIR/qemu-copy" F; rm "$CASE_DIR/qemu-copy"',
    "on, naming /bin/true": 'reg qemu-i386 /bin/true F',
    "the project's, on, its file broken when registered": 'mount --bind /bin/false "$QEMU"; reg qemu-i386 "$QEMU" F; umount -l "$QEMU"',
    "the project's, on": 'reg qemu-i386 "$QEMU" F',
}
# each command, and what it says where it fails ({state}: the entry's state after, on or off)
commands = {
    "on": ('bash "$HERE/scripts/emulation.sh" on', "binfmt_misc is left as it was"),
    "set-up": ('bash "$HERE/scripts/i386-support.sh"', "binfmt_misc is left as it was"),
    "off": ('bash "$HERE/scripts/emulation.sh" off',
            "this kernel runs no 32-bit program; the qemu-i386 entry is kept as it was, {state}"),
}
own = ("enabled", qemu, "F")

# (machine, entry before, emulator broken, command, exit 0, entry after (state, interpreter, flags) or None, status after)
cases = [
    ("runs", "off, naming a missing interpreter", False, "on", True, own, "emulated"),
    ("runs", "on, naming a missing interpreter", False, "on", True, own, "emulated"),
    ("none", "on, naming a missing interpreter", False, "set-up", True, own, "emulated"),
    ("runs", "on, naming /bin/true", False, "on", True, own, "emulated"),
    ("runs", "on, naming an emulator whose file has gone since", False, "on", True, own, "emulated"),
    ("none", "the project's, on, its file broken when registered", False, "set-up", True, own, "emulated"),
    # the project's emulator runs nothing: everything stays as it was
    ("runs", "off, naming a missing interpreter", True, "on", False, ("disabled", "{tmp}/missing/qemu-i386", ""), "native"),
    ("runs", "on, naming an emulator whose file has gone since", True, "on", False, ("enabled", "{tmp}/qemu-copy", "F"), "emulated"),
    ("runs", "", True, "on", False, None, "native"),
    ("none", "on, naming a missing interpreter", True, "set-up", False, ("enabled", "{tmp}/missing/qemu-i386", ""), "emulated"),
    # `off` where the kernel runs 32-bit programs without the entry: it goes, whatever it names
    ("runs", "the project's, on", True, "off", True, None, "native"),
    ("runs", "on, naming an emulator whose file has gone since", True, "off", True, None, "native"),
    # `off` where the kernel runs none: the entry stays as it was and nothing is registered again,
    # even where the emulator could not be registered any more
    ("none", "the project's, on", False, "off", False, own, "emulated"),
    ("none", "the project's, on", True, "off", False, own, "emulated"),
    ("none", "on, naming an emulator whose file has gone since", True, "off", False, ("enabled", "{tmp}/qemu-copy", "F"), "emulated"),
    ("none", "off, naming a missing interpreter", False, "off", False, ("disabled", "{tmp}/missing/qemu-i386", ""), "native"),
]


def run_case(machine, before, broken, command, ok_rc, after, status):
    name = "%s; %s%s; %s" % ("runs 32-bit programs" if machine == "runs" else "runs none",
                             "entry " + before if before else "no entry",
                             "; emulator broken" if broken else "", command)
    tmp = tempfile.mkdtemp(prefix="ks-i386-check-")
    try:
        script = prelude + stale[before] + "\n" + \
            ('mount --bind /bin/false "$QEMU"\n' if broken else "") + \
            "set +e\nif runs32; then before=yes; else before=no; fi\n" + commands[command][0] + ' >/dev/null 2>"$CASE_DIR/err"\nrc=$?\n' + report
        env = dict(os.environ, BASE=machine, QEMU=qemu, LD32=ld32, HERE=here, CASE_DIR=tmp)
        p = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "--propagation", "private",
                            "bash", "-c", script], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=60)
        out = p.stdout.decode(errors="replace")
        skip = re.search(r"^@skip (.*)$", out, re.M)
        if skip:
            return name, "skip", skip.group(1)
        lines = {}
        for key, value in re.findall(r"^@(\w+) ?(.*)$", out, re.M):
            lines.setdefault(key, []).append(value)
        if p.returncode != 0 or "rc" not in lines:
            return name, "fail", "the case did not run (exit %d): %r" % (p.returncode, out)
        entry = lines.get("entry", [])
        got = None
        if entry:
            fields = dict(l.split(" ", 1) if " " in l else (l, "") for l in entry[1:])
            got = (entry[0], fields.get("interpreter", ""), fields.get("flags:", "").strip())
        want = None if after is None else (after[0], after[1].format(tmp=tmp), after[2])
        rc = int(lines["rc"][0])
        err = "\n".join(lines.get("err", []))
        problems = []
        if (rc == 0) != ok_rc:
            problems.append("exit %d" % rc)
        if got != want:
            problems.append("entry qemu-i386 %r, expected %r" % (got, want))
        if lines["entries"][0].split() != (["qemu-i386"] if want else []):
            problems.append("entries %r" % lines["entries"][0])
        if lines["runs"][0] != "yes" and (machine == "runs" or ok_rc or lines["before"][0] == "yes"):
            problems.append("32-bit programs do not run")
        if lines["status"][0] != status:
            problems.append("status %r, expected %r" % (lines["status"][0], status))
        said = commands[command][1].format(state="on" if want and want[0] == "enabled" else "off")
        if not ok_rc and said not in err:
            problems.append("not said: " + said)
        if problems:
            return name, "fail", "; ".join(problems) + "; stderr %r" % err
        return name, "ok", ""
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    why = None
    if not os.path.exists(ld32):
        why = "no 32-bit loader at " + ld32
    elif not os.access(qemu, os.X_OK):
        why = "qemu-user-static is not installed (scripts/setup.sh installs it where the kernel runs no " \
              "32-bit program; `bash scripts/i386-support.sh --install-emulator` does anywhere)"
    elif shutil.which("unshare") is None:
        why = "no unshare"
    else:
        p = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "--propagation", "private", "true"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if p.returncode != 0:
            why = "no user and mount namespace can be made here: " + p.stdout.decode(errors="replace").strip()
    if why:
        print("[  SKIPPED ] i386-support checks: " + why)
        return 0
    skipped = []
    for case in cases:
        name, result, detail = run_case(*case)
        print({"ok": "ok   ", "fail": "FAIL ", "skip": "skip "}[result] + name + (": " + detail if detail else ""))
        {"ok": passed, "fail": failures, "skip": skipped}[result].append(name)
    if failures:
        print("[  FAILED  ] i386-support checks: %d of %d cases" % (len(failures), len(cases)))
        return 1
    if not passed:
        print("[  SKIPPED ] i386-support checks: no case could be set up here")
        return 0
    print("[  PASSED  ] i386-support checks.")
    return 0


sys.exit(main())
