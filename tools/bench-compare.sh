#!/usr/bin/env bash
# Builds our language-switch benchmarks and the Qt Linguist yardstick, runs both the same way on
# this machine and prints the figures side by side, with the ratios and the targets.
#
#   tools/bench-compare.sh [-r RUNS] [-q]
#
#   -r RUNS  how many times each timed program runs, alternating ours and the yardstick (default 5);
#            every figure is the median over the runs
#   -q       quick: fewer runs and switches, to try the script out (the figures are not for keeping)
#
# The yardstick is copied from PEER_SOURCE (default ../shared/peers/qt-linguist beside the
# repository) to PEER_DIR (default /tmp/peer) and built there; nothing of it enters the tree. Our
# side is built in BUILD_DIR (default build-bench), Release. Missing Debian packages, qt6-tools-dev
# among them, are installed with apt-get. The full run takes about ten minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=5
switches=2000
rounds=3
start_runs=21
while getopts "r:q" option; do
  case $option in
    r) runs=$OPTARG ;;
    q) runs=1 switches=400 rounds=1 start_runs=5 ;;
    *) sed -n '5,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done

peer_source=${PEER_SOURCE:-$(dirname "$root")/shared/peers/qt-linguist}
peer_dir=${PEER_DIR:-/tmp/peer}
build=${BUILD_DIR:-build-bench}
export QT_QPA_PLATFORM=offscreen

# Installs the given Debian packages that are not installed yet.
need() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || {
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  }
}

need g++ cmake ninja-build libgtest-dev libbenchmark-dev qt6-base-dev qt6-tools-dev fonts-dejavu-core valgrind time

echo "== building ours in $build" >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target switch_bench start_window start_bench translator_bench >/dev/null
ours=$build/bench

echo "== building the yardstick in $peer_dir from $peer_source" >&2
[ -f "$peer_source/CMakeLists.txt" ] || { echo "no yardstick at $peer_source" >&2; exit 1; }
rm -rf "$peer_dir"
cp -r "$peer_source" "$peer_dir"
cmake -S "$peer_dir" -B "$peer_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$peer_dir/build" >/dev/null
peer=$peer_dir/build/qtl_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# median FILE: the median of the numbers in FILE, one a line.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# Appends mean, median and p95 of the variant line starting with LETTER to $work/LABEL.{mean,median,p95}.
# The yardstick ends its lines with a fourth number, the translator loads per step.
collect() {
  local label=$1 letter=$2 trailing=$3 output=$4
  local line
  line=$(grep -E "^$letter " "$output" | head -n 1)
  [ -n "$line" ] || { echo "no line for variant $letter:" >&2; cat "$output" >&2; exit 1; }
  echo "$line" | awk -v t="$trailing" '{ print $(NF-2-t) }' >>"$work/$label.mean"
  echo "$line" | awk -v t="$trailing" '{ print $(NF-1-t) }' >>"$work/$label.median"
  echo "$line" | awk -v t="$trailing" '{ print $(NF-t) }' >>"$work/$label.p95"
}

echo "== timing the switch: $runs runs of $switches switches x $rounds rounds per variant" >&2
for ((run = 1; run <= runs; ++run)); do
  echo "   run $run of $runs" >&2
  "$peer" --only D --n "$switches" --rounds "$rounds" >"$work/out" 2>/dev/null; collect peerD D 1 "$work/out"
  "$ours/switch_bench" --only S --n "$switches" --rounds "$rounds" >"$work/out" 2>/dev/null; collect oursS S 0 "$work/out"
  grep -m 1 '^Qt ' "$work/out" | cut -d, -f1-3 >"$work/setting"
  "$peer" --only B --n "$switches" --rounds "$rounds" >"$work/out" 2>/dev/null; collect peerB B 1 "$work/out"
  "$ours/switch_bench" --only P --n "$switches" --rounds "$rounds" >"$work/out" 2>/dev/null; collect oursP P 0 "$work/out"
done

echo "== counting instructions with callgrind (200 timed steps each)" >&2
# instructions FILE: the instructions per timed step of a callgrind output of 200 timed steps.
instructions() { awk '/^summary:/ { printf "%.0f\n", $2 / 200 }' "$1"; }
for variant in D B; do
  valgrind --tool=callgrind --toggle-collect='*timedStep*' --callgrind-out-file="$work/peer$variant.cg" \
    "$peer" --only "$variant" --n 200 --rounds 1 >/dev/null 2>&1
  instructions "$work/peer$variant.cg" >"$work/peer$variant.ir"
done
"$ours/switch_bench" --callgrind --only S 2>/dev/null | awk '$1 == "S" { print $2 }' >"$work/oursS.ir"
"$ours/switch_bench" --callgrind --only P 2>/dev/null | awk '$1 == "P" { print $2 }' >"$work/oursP.ir"
# The yardstick's start ends where its main returns 2 after "no variant Z", its window shown,
# painted and checked in all four languages: that is its normal end here, and anything else (a
# failed check, a crash) stops the comparison.
peer_start() {
  local status=0
  "$@" >"$work/peerStart.out" 2>"$work/peerStart.err" || status=$?
  if [ "$status" -ne 2 ] || ! grep -q '^no variant Z' "$work/peerStart.err" || [ "$(grep -c ' ok$' "$work/peerStart.out")" -ne 4 ]; then
    echo "the yardstick's start did not end as it should (status $status):" >&2
    cat "$work/peerStart.out" "$work/peerStart.err" >&2
    exit 1
  fi
}
peer_start valgrind --tool=callgrind --callgrind-out-file="$work/peerStart.cg" "$peer" --only Z
valgrind --tool=callgrind --callgrind-out-file="$work/oursStart.cg" "$ours/start_window" >/dev/null 2>&1
awk '/^summary:/ { print $2 }' "$work/peerStart.cg" >"$work/peerStart.ir"
awk '/^summary:/ { print $2 }' "$work/oursStart.cg" >"$work/oursStart.ir"

echo "== timing the start: $runs x $start_runs starts each, alternating" >&2
# The yardstick's own main offers no exit after the first paint; "--only Z" names no variant, so
# it ends right after its window is shown, painted and checked, which is as early as it can: its
# main returns 2, which start_bench takes as its normal end.
for ((run = 1; run <= runs; ++run)); do
  "$ours/start_bench" --runs "$start_runs" >"$work/out"
  awk '/exec to first line/ { print $(NF-2) } ' "$work/out" >>"$work/oursFirst"
  awk '/exec to exit/ { print $(NF-2) } ' "$work/out" >>"$work/oursExit"
  "$ours/start_bench" --runs "$start_runs" --exit-status 2 -- "$peer" --only Z >"$work/out"
  awk '/exec to first line/ { print $(NF-2) } ' "$work/out" >>"$work/peerFirst"
  awk '/exec to exit/ { print $(NF-2) } ' "$work/out" >>"$work/peerExit"
done
for ((run = 1; run <= 5; ++run)); do
  /usr/bin/time -v "$ours/start_window" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ { print $2 }' >>"$work/oursRss"
  peer_start /usr/bin/time -v "$peer" --only Z
  awk -F': ' '/Maximum resident/ { print $2 }' "$work/peerStart.err" >>"$work/peerRss"
done

echo "== per-entry cost of ApplyLanguageFile (translator_bench, 5 repetitions)" >&2
"$ours/translator_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$work/entries" 2>/dev/null
echo "== instructions per entry of ApplyLanguageFile (callgrind, one timed application per size)" >&2
# With --benchmark_min_time=0 each size runs one timed iteration, after two untimed ones.
for entries in 100 1000 10000 100000; do
  valgrind --tool=callgrind --toggle-collect='*TimedApply*' --callgrind-out-file="$work/entries$entries.cg" \
    "$ours/translator_bench" --benchmark_filter="/$entries\$" --benchmark_min_time=0 >/dev/null 2>&1
  total=$(awk '/^summary:/ { print $2 }' "$work/entries$entries.cg")
  setter=$(callgrind_annotate --inclusive=yes "$work/entries$entries.cg" 2>/dev/null |
    awk '/TBenchLabel::SetCaption/ { gsub(",", "", $1); print $1; exit }')
  awk -v n="$entries" -v total="$total" -v setter="${setter:-0}" 'BEGIN {
    printf "  %6d entries: %5.0f instructions per entry, %4.0f in the setter, %5.0f the translator'"'"'s own\n",
      n, total / n, setter / n, (total - setter) / n }' >>"$work/entryInstructions"
done

# row NAME OURS PEER TARGET: one line of the table; the ratio is ours / peer.
row() {
  awk -v name="$1" -v ours="$2" -v peer="$3" -v target="$4" 'BEGIN {
    ratio = peer > 0 ? ours / peer : 0
    verdict = target == "" ? "" : (ratio <= target ? "met" : "missed")
    printf "%-46s %12s %12s %7.2f %8s %7s\n", name, ours, peer, ratio, target == "" ? "" : "<= " target, verdict
  }'
}

echo
echo "$(cat "$work/setting"); load average now $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-46s %12s %12s %7s %8s %7s\n" "figure (median of $runs runs)" "ours" "peer" "ratio" "target" ""
row "S / D: instructions per switch" "$(cat "$work/oursS.ir")" "$(cat "$work/peerD.ir")" 0.8
row "S / D: switch, microseconds, mean" "$(median "$work/oursS.mean")" "$(median "$work/peerD.mean")" ""
row "S / D: switch, microseconds, median" "$(median "$work/oursS.median")" "$(median "$work/peerD.median")" 0.8
row "S / D: switch, microseconds, p95" "$(median "$work/oursS.p95")" "$(median "$work/peerD.p95")" ""
row "P / B: instructions per switch" "$(cat "$work/oursP.ir")" "$(cat "$work/peerB.ir")" 0.9
row "P / B: settled switch, microseconds, mean" "$(median "$work/oursP.mean")" "$(median "$work/peerB.mean")" ""
row "P / B: settled switch, microseconds, median" "$(median "$work/oursP.median")" "$(median "$work/peerB.median")" 0.9
row "P / B: settled switch, microseconds, p95" "$(median "$work/oursP.p95")" "$(median "$work/peerB.p95")" ""
row "start: instructions, whole process" "$(cat "$work/oursStart.ir")" "$(cat "$work/peerStart.ir")" ""
row "start: exec to first painted window, ms" "$(median "$work/oursFirst")" "$(median "$work/peerFirst")" 1.0
row "start: exec to exit, ms" "$(median "$work/oursExit")" "$(median "$work/peerExit")" ""
row "start: peak resident memory, KiB (time -v)" "$(median "$work/oursRss")" "$(median "$work/peerRss")" 1.0
echo
echo "per-entry cost of ApplyLanguageFile, median of 5 repetitions:"
awk '/_median/ { line = "  " $1; for (i = 1; i <= NF; ++i) if ($i ~ /^(per_entry|peak_bytes_per_entry)=/) line = line "  " $i; print line }' "$work/entries"
echo "instructions per entry of ApplyLanguageFile (callgrind; the setter is TBenchLabel::SetCaption):"
cat "$work/entryInstructions"
