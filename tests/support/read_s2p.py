#!/usr/bin/python3
"""Reads a two-port Touchstone file with scikit-rf and prints, per frequency point,
"f re(S11) im(S11) re(S21) im(S21)". Exits non-zero when scikit-rf cannot read the file."""
import contextlib
import io
import sys

# The reader talks about optional plotting packages as it loads: only the numbers go out.
with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
    import skrf

network = skrf.Network(sys.argv[1])
for f, s in zip(network.f, network.s):
    print(f"{f!r} {s[0][0].real!r} {s[0][0].imag!r} {s[1][0].real!r} {s[1][0].imag!r}")
