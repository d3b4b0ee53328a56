#!/usr/bin/python3
"""Runs a program on a terminal of its own and answers its question as a person would.

answer_on_terminal.py ANSWER PROGRAM [ARGUMENTS...]

Waits until the program asks (its text holds 'Type "yes"'), types ANSWER and Enter, and
prints everything the program showed on the terminal. Ends with the program's exit status
(1 when it asked nothing within the time allowed).
"""
import os
import pty
import select
import sys
import time


def main():
    answer, program, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(program, [program] + args)
    shown = b""
    answered = False
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the program has ended and its terminal is closed
            break
        if not chunk:
            break
        shown += chunk
        if not answered and b'Type "yes"' in shown:
            os.write(fd, answer.encode() + b"\n")
            answered = True
    else:
        os.kill(pid, 9)
    _, status = os.waitpid(pid, 0)
    sys.stdout.write(shown.decode("utf-8", "replace"))
    sys.exit(os.waitstatus_to_exitcode(status) if answered else 1)


if __name__ == "__main__":
    main()
