"""Shared body of the stand-in programs.

A stand-in records how it was called and answers as the test chose; it never does the real tool's work.

Control variables (never QZX_*, so they cannot be mistaken for values the program passes):
  STANDIN_DIR  folder of the test's answers and of the recorded calls

Layout under $STANDIN_DIR/<tool name>/:
  answer/            default answer: files stdout, stderr (raw bytes), exit_code (decimal), sleep (seconds,
                     after the output), hold (present: wait until the call's "release" file appears)
  answer-<n>/        answer for call number n only (1-based), replacing answer/
  calls/<n>/         one folder per call: argv (arguments after argv[0], each ended by NUL), env (QZX_* entries
                     as NAME=VALUE, each ended by NUL), stdin (when anything arrived), script (decoded script, UTF-8),
                     started (written when the answer is about to be given), finished (written last)
"""

import os
import sys
import time

HOLD_LIMIT_SECONDS = 60


def _read(path, default=None):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return default


def _write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def _new_call_folder(calls):
    os.makedirs(calls, exist_ok=True)
    n = 1
    while True:
        folder = os.path.join(calls, str(n))
        try:
            os.mkdir(folder)
            return n, folder
        except FileExistsError:
            n += 1


def _answer_folder(tool_dir, n):
    own = os.path.join(tool_dir, "answer-%d" % n)
    return own if os.path.isdir(own) else os.path.join(tool_dir, "answer")


def run(tool, script_of=None):
    """Records this call of `tool`, answers and exits. `script_of(arguments)` may give a script text to record."""
    base = os.environ.get("STANDIN_DIR")
    if not base:
        sys.stderr.write("%s stand-in: STANDIN_DIR is not set\n" % tool)
        sys.exit(125)
    tool_dir = os.path.join(base, tool)
    n, call = _new_call_folder(os.path.join(tool_dir, "calls"))

    arguments = [os.fsencode(a) for a in sys.argv[1:]]
    _write(os.path.join(call, "argv"), b"".join(a + b"\0" for a in arguments))
    env = [os.fsencode(k) + b"=" + os.fsencode(v) for k, v in sorted(os.environ.items()) if k.startswith("QZX_")]
    _write(os.path.join(call, "env"), b"".join(e + b"\0" for e in env))
    if script_of is not None:
        script = script_of(sys.argv[1:])
        if script is not None:
            _write(os.path.join(call, "script"), script.encode("utf-8", "surrogatepass"))
    if not os.isatty(0):
        data = sys.stdin.buffer.read()
        if data:
            _write(os.path.join(call, "stdin"), data)

    answer = _answer_folder(tool_dir, n)
    _write(os.path.join(call, "started"), b"")
    if os.path.exists(os.path.join(answer, "hold")):
        deadline = time.monotonic() + HOLD_LIMIT_SECONDS
        # Ends with its test too: once the test's folder is gone.
        while (not os.path.exists(os.path.join(call, "release")) and time.monotonic() < deadline
               and os.path.isdir(call)):
            time.sleep(0.01)
    sys.stdout.buffer.write(_read(os.path.join(answer, "stdout"), b""))
    sys.stdout.flush()
    sys.stderr.buffer.write(_read(os.path.join(answer, "stderr"), b""))
    sys.stderr.flush()
    pause = _read(os.path.join(answer, "sleep"))
    if pause:
        deadline = time.monotonic() + float(pause.decode())
        # Ends with its test too: once the test's folder is gone.
        while time.monotonic() < deadline and os.path.isdir(call):
            time.sleep(0.01)
    code = int((_read(os.path.join(answer, "exit_code"), b"0").decode().strip() or "0"))
    _write(os.path.join(call, "finished"), b"")
    sys.exit(code)
