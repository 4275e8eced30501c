#!/usr/bin/env python3
"""Runs a command (a test program under Wine), copies its output, and fails a program that printed
GoogleTest's closing summary but did not end soon after.

usage: wine-watch.py command [argument ...]

Once the line that opens the summary ("[==========] N tests from M test suites ran.") has been
printed, the program has KS_EXIT_GRACE seconds (default 15) to end. A program still running then
hangs at exit: it is killed and the run fails with a "[  FAILED  ]" line, so that ctest counts a
failure (never a time-out to run again). Everything else passes through: the exit code is the
program's own.
"""
import os
import re
import signal
import subprocess
import sys
import threading
import time

SUMMARY = re.compile(rb"^\[==========\] \d+ tests? from \d+ test (suites?|cases?) ran\.")


def main(argv):
    if not argv:
        print("usage: wine-watch.py command [argument ...]", file=sys.stderr)
        return 2
    grace = float(os.environ.get("KS_EXIT_GRACE", "15"))
    out = sys.stdout.buffer
    out_lock = threading.Lock()
    summary_at = []  # the monotonic time the summary began, once seen

    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def stop_child(signum, frame):
        # ctest ends a run that exceeds its time-out: the program goes with its watcher
        try:
            proc.kill()
        except OSError:
            pass
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, stop_child)
    signal.signal(signal.SIGINT, stop_child)

    def copy_output():
        for line in iter(proc.stdout.readline, b""):
            with out_lock:
                out.write(line)
                out.flush()
            if not summary_at and SUMMARY.match(line):
                summary_at.append(time.monotonic())

    reader = threading.Thread(target=copy_output, daemon=True)
    reader.start()

    hung = False
    while proc.poll() is None:
        if summary_at and time.monotonic() - summary_at[0] >= grace:
            hung = True
            proc.kill()
            proc.wait()
            break
        try:
            proc.wait(timeout=0.2)
        except subprocess.TimeoutExpired:
            pass
    # Output still in the pipe arrives now; a process the program started may hold the pipe open,
    # so the copy is not waited for without end.
    reader.join(timeout=5)
    name = os.path.basename(next((a for a in argv if a.lower().endswith(".exe")), argv[0]))
    if reader.is_alive():
        with out_lock:
            out.write(("wine-watch: %s has ended, but a process it started still holds its output open "
                       "(not waited for)\n" % name).encode())
            out.flush()
    if hung:
        with out_lock:
            out.write(("[  FAILED  ] %s printed its summary but had not ended %g s later: "
                       "it hangs at exit (stopped)\n" % (name, grace)).encode())
            out.flush()
        return 1
    return proc.returncode if proc.returncode >= 0 else 128 - proc.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
