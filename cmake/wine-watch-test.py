#!/usr/bin/env python3
"""Checks cmake/wine-watch.py with stand-in programs (shell commands, no Wine): a program that
hangs after its summary fails soon after the grace time, a program whose output another process
keeps open still ends the run at once, and a program that ends normally keeps its exit code."""
import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
watch = [sys.executable, os.path.join(here, "wine-watch.py")]
summary = "[==========] 3 tests from 1 test suite ran. (5 ms total)\n[  PASSED  ] 3 tests.\n"
failures = []


def run(script, grace="2"):
    env = dict(os.environ, KS_EXIT_GRACE=grace)
    start = time.monotonic()
    p = subprocess.run(watch + ["sh", "-c", script], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, timeout=60)
    return p.returncode, p.stdout.decode(), time.monotonic() - start


def check(name, ok, detail):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    if not ok:
        failures.append(name)


rc, out, took = run("printf '%s'; sleep 30" % summary)
check("a program that hangs after its summary fails", rc != 0 and "[  FAILED  ]" in out and "hangs at exit" in out
      and took < 20, "rc %d, %.1f s, output %r" % (rc, took, out))

rc, out, took = run("printf '%s'; sleep 30 >/dev/null 2>&1 &\nsleep 30 & exit 0" % summary)
check("output held by another process does not hold the run", rc == 0 and "[  PASSED  ]" in out
      and "still holds its output open" in out
      and "FAILED" not in out and took < 20, "rc %d, %.1f s, output %r" % (rc, took, out))

rc, out, took = run("printf '%s'; exit 3" % summary)
check("the program's exit code is kept", rc == 3 and "FAILED" not in out, "rc %d, output %r" % (rc, out))

rc, out, took = run("echo working; sleep 4; printf '%s'" % summary)
check("no limit before the summary", rc == 0 and "FAILED" not in out, "rc %d, output %r" % (rc, out))

print("[  PASSED  ] wine-watch checks." if not failures else "[  FAILED  ] wine-watch checks: " + ", ".join(failures))
sys.exit(1 if failures else 0)
