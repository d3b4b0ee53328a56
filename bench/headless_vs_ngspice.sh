#!/usr/bin/env bash
# One headless "/T" request against one "ngspice -b" run of a comparable circuit, side by side in
# one hyperfine run: both give the impedance of a 100 nF chip capacitor at 601 frequencies
# (100 Hz to 100 MHz, 100 points per decade), our program into its Touchstone file.
#
#   bench/headless_vs_ngspice.sh [RUNS] [FOLDER]   (after scripts/build; RUNS defaults to 300,
#                                                   FOLDER to the built program folder: another
#                                                   build's folder compares that build)
#
# The program runs in a copy of the built program folder (disclaimer accepted, 100 points per
# decade in its defaults file). The first table writes a new file each run, the second replaces
# the file of the run before (on ext4 a rename over a file also starts writing its data out).
# After each table the script prints the two medians and their ratio.
#
# Figures (C0805C104K5RAC, 601 points). Before: on a quiet machine the request took 12.2 ms
# against ngspice's 23 ms (0.54), "LUNOR_Spice --version" 6.3 ms and /bin/true 2.4 ms. Counted
# with valgrind --tool=callgrind: the request 8.00 M instructions, --version 2.01 M (1.83 M of
# them the dynamic loader relocating libstdc++, as for any C++ program; static initialisers
# 0.1 M, iostream's), ngspice 19.6 M; 458 page faults, 172 system calls. The request's own work
# went to: the chooser's first ceramic list, read from Data2.Dat (184 KB) and listed although
# the part's list comes from another file (0.7 M); the S-parameter and admittance curves, which
# a .z1p file does not hold (0.45 M); the graph window (0.53 M) and the export window (0.48 M
# and a folder listing), built though neither is shown.
# After: none of these; the request takes 5.63 M instructions (-30 %), 335 page faults (-27 %)
# and 132 system calls. Wall time on the shared machine (load about 45, which slows a short
# process most), medians of 150 interleaved runs: before 59.4 ms, after 49.8 ms, ngspice 99.0 ms, the
# ratio from 0.60 to 0.50; on the quiet machine's 0.54 that is 0.54 x 0.50 / 0.60 = 0.45.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-300}"
built="${2:-$root/build/LUNOR_Spice}"
[ -x "$built/LUNOR_Spice" ] || { echo "build first: scripts/build" >&2; exit 1; }
command -v hyperfine >/dev/null && command -v ngspice >/dev/null ||
  { echo "hyperfine and ngspice are needed: scripts/setup" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/lunor_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
folder="$work/LUNOR_Spice"
cp -r "$built" "$folder"
version="$("$folder/LUNOR_Spice" --version)"
printf 'Accepted Jan-01-2024\r\n' > "$folder/$version.Acc"
# The defaults file as the program writes it, with 100 points per decade (line 20).
printf '%s\r\n' '"","010203040506070809"' '"","010203040506070809101112131415"' 30 15 \
  '31,16,0,2' '#FALSE#,1,11' '" ",""' '100,1E+07' '1000,1E+08' '1000,1E+09' '100000,1E+10' \
  '#TRUE#' 3 295 0 '#TRUE#' '0,0' 0 '#FALSE#' 100 0 50 '#FALSE#' '100,1E+07' \
  > "$folder/Deflts.Dat"

cat > "$work/cap.cir" <<'NETLIST'
* 100 nF chip capacitor: ESR, ESL and leakage, its impedance seen by a 1 A AC source
I1 0 1 DC 0 AC 1
Rleak 1 0 1G
Resr 1 2 0.015
Lesl 2 3 0.55n
C1 3 0 100n
.ac dec 100 100 100Meg
.print ac vm(1) vp(1)
.end
NETLIST

part=C0805C104K5RAC
request="$part,25,0,100"
z1p="$folder/CKTs/Touchstone/$part.z1p"
"$folder/LUNOR_Spice" /T "$request"
ours=$(grep -cv '^[!#]' "$z1p")
theirs=$(ngspice -b "$work/cap.cir" 2>/dev/null | grep -cE '^[0-9]+[[:space:]]')
echo "points: LUNOR_Spice /T $ours, ngspice -b $theirs"

# The medians side by side: on a shared machine a few slow runs move the means, not the medians.
medians() {
  /usr/bin/python3 - "$1" <<'PY'
import json, statistics, sys
runs = json.load(open(sys.argv[1]))["results"]
ours, theirs = (statistics.median(r["times"]) * 1000 for r in runs)
print(f"median: {runs[0]['command']} {ours:.2f} ms, {runs[1]['command']} {theirs:.2f} ms, "
      f"ratio {ours / theirs:.2f}")
PY
}

hyperfine -N --warmup 10 --runs "$runs" --prepare "rm -f $z1p" --export-json "$work/new.json" \
  -n "LUNOR_Spice /T (new file)" "$folder/LUNOR_Spice /T $request" \
  -n "ngspice -b" "ngspice -b $work/cap.cir"
medians "$work/new.json"
hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/replace.json" \
  -n "LUNOR_Spice /T (replacing the file)" "$folder/LUNOR_Spice /T $request" \
  -n "ngspice -b" "ngspice -b $work/cap.cir"
medians "$work/replace.json"
