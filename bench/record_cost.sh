#!/usr/bin/env bash
# What a batch run's record of the files it writes costs, at commit BASE and in this tree, side
# by side (counts that do not wander with the machine's load where there are such counts):
#   - the instructions of the Touchstone run from the data files over the whole catalogue (the
#     run's Go alone, three rounds of it; callgrind);
#   - the instructions, processor time and system calls of the Cadence run from the data files
#     made again over the libraries an earlier run left (callgrind; getrusage; strace -c attached
#     between the bench's own stops around that run alone);
#   - the instructions of one /T request.
#
#   bench/record_cost.sh BASE
#
# BASE is any commit. Its tree is unpacked and built (bench programs and the program) in
# build/compare/<hash>/ with this tree's bench/ in place of its own, as scripts/compare-batch-runs
# does with tools/; this tree is built in build/. Takes a long while: the catalogue runs under
# valgrind (an hour or so on a busy machine).
#
# On the build machine (shared, loaded), the commit before the record's digest became XXH3 and
# the record was kept as files are written, against the tree after it:
#   Touchstone run, 3 rounds       40.80G -> 37.60G instructions (0.92x)
#   Cadence run over earlier libs  1.849G -> 1.711G instructions (0.93x); processor 3.41 s ->
#                                  2.75 s (under strace); system calls 113,126 -> 59,981, of
#                                  them newfstatat 69,934 -> 12,175
#   /T C0805C104K5RAC              5.30M -> 5.17M instructions (no digest made outside a run)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="${1:?usage: bench/record_cost.sh BASE}"
sha="$(git -C "$root" rev-parse --verify "$base^{commit}")"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
for tool in valgrind strace; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done

targets=(bench_batch_touchstone bench_batch_cadence LUNOR_Spice)
cmake -S "$root" -B "$root/build" -G Ninja "${launcher[@]}" >/dev/null
cmake --build "$root/build" --target "${targets[@]}"
src="$root/build/compare/${sha:0:12}"
if [ ! -f "$src/.tree-unpacked" ]; then
  rm -rf "$src"
  mkdir -p "$src"
  git -C "$root" archive "$sha" | tar -x -C "$src"
  touch "$src/.tree-unpacked"
fi
rm -rf "$src/bench"
cp -r "$root/bench" "$src/bench"
cmake -S "$src" -B "$src/build" -G Ninja "${launcher[@]}" >/dev/null
cmake --build "$src/build" --target "${targets[@]}"

work="$(mktemp -d -t lunor_record_cost.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# The instructions callgrind counted in the functions matching $2, of the program $1 ...
instructions() {
  local out="$work/callgrind.$RANDOM"
  local toggle="$1"
  shift
  valgrind --tool=callgrind --callgrind-out-file="$out" ${toggle:+--toggle-collect="$toggle"} \
    "$@" >/dev/null 2>&1 || true
  awk '/^summary:/ {print $2}' "$out"
}

# The system calls of the Cadence run made again, counted between the bench's stops.
cadence_calls() {
  local bench="$1" tmp="$work/tmp.$RANDOM" out="$work/strace.$RANDOM"
  mkdir -p "$tmp"
  local mark="$work/mark.$RANDOM"
  STOP_AROUND="$mark" TMPDIR="$tmp" "$bench" --benchmark_filter=CadenceSeedRunOverEarlierLibraries \
    >"$work/cadence.out" 2>&1 &
  local pid=$!
  until [ -f "$mark.begin" ] && grep -q '^State:.*T (stopped)' "/proc/$pid/status"; do sleep 1; done
  strace -c -f -p "$pid" -o "$out" &
  local tracer=$!
  sleep 2
  kill -CONT "$pid"
  until [ -f "$mark.end" ]; do sleep 1; done
  sleep 2
  kill -INT "$tracer"
  wait "$tracer" || true
  kill -CONT "$pid"
  wait "$pid" || true
  local cpu
  cpu="$(grep -o 'processor s=[0-9.e+-]*' "$work/cadence.out" | head -1)"
  echo "  $cpu"
  awk '/total/ {print "  system calls: " $4} /newfstatat|[^a-z]stat$|lstat/ {print "  " $NF ": " $4}' "$out"
}

# The program folder of a /T request: the catalogue of the built program folder, accepted.
request_folder() {
  local build="$1" folder="$work/request.$RANDOM"
  mkdir -p "$folder"
  cp "$build"/LUNOR_Spice/*.Dat "$folder"/
  cp "$build"/LUNOR_Spice/LUNOR_Spice "$folder"/
  local version
  version="$("$folder/LUNOR_Spice" --version | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -1)"
  printf 'Accepted Jan-01-2026\r\n' >"$folder/Version $version .Acc"
  echo "$folder"
}

for which in base head; do
  if [ "$which" = base ]; then build="$src/build"; else build="$root/build"; fi
  echo "== $which (${which/base/${sha:0:12}})"
  tmp="$work/t.$which"
  mkdir -p "$tmp"
  echo "  Touchstone run over the catalogue, 3 rounds: $(TMPDIR="$tmp" instructions \
    'lunor::frmExcelForm::cmdGo_Click*' "$build/bench/bench_batch_touchstone") instructions"
  echo "  Cadence run over earlier libraries: $(TMPDIR="$tmp" instructions '*CadenceRunAgain*' \
    "$build/bench/bench_batch_cadence" --benchmark_filter=CadenceSeedRunOverEarlierLibraries) instructions"
  cadence_calls "$build/bench/bench_batch_cadence"
  folder="$(request_folder "$build")"
  echo "  /T C0805C104K5RAC: $(LUNOR_APP_PATH="$folder/" instructions '' "$folder/LUNOR_Spice" \
    /T C0805C104K5RAC) instructions"
done
