#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ when needed and runs each for a number of seconds.
#
#   tools/fuzz.sh [-j JOBS] [-k] SECONDS [TARGET...]
#
#   SECONDS  how long each target runs
#   TARGET   ini_reader_fuzz, conversion_fuzz, translator_fuzz, form_loader_fuzz, check_fuzz,
#            update_fuzz, po_import_fuzz; all when none
#   -j JOBS  run up to JOBS targets at the same time (default 1)
#   -k       keep going after a finding (libFuzzer's fork mode), to collect several in one run
#
# Each target starts from its seed corpus fuzz/corpus/TARGET and its dictionary fuzz/TARGET.dict,
# and adds what it finds to the working corpus fuzz-out/corpus/TARGET, kept from run to run.
# Findings (crash-*, leak-*, timeout-*, oom-*) and the log go to fuzz-out/RUN/TARGET/. At the end
# a line per target gives executions, executions per second, corpus size and findings; the exit
# status is 1 when there is any finding. The translator target keeps three small language files
# that inputs may name in /tmp/rad-translator-fuzz.
#
# Environment: BUILD_DIR (default build-fuzz), CC and CXX (default clang-14 and clang++-14).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
  sed -n '4,10p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

parallel=1
keep_going=0
while getopts "j:k" option; do
  case $option in
    j) parallel=$OPTARG ;;
    k) keep_going=1 ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
seconds=$1
shift
[[ $seconds =~ ^[0-9]+$ && $parallel =~ ^[1-9][0-9]*$ ]] || usage

build=${BUILD_DIR:-build-fuzz}
[[ $build = /* ]] || build=$root/$build
if [ ! -f "$build/build.ninja" ]; then
  CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B "$build" -G Ninja -DVADILANGUAGE_BUILD_FUZZERS=ON -DVADILANGUAGE_WITH_QT=OFF \
    -DVADILANGUAGE_BUILD_BENCHMARKS=OFF -DVADILANGUAGE_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

if [ $# -gt 0 ]; then
  targets=("$@")
  cmake --build "$build" --target "${targets[@]}" >/dev/null
else
  cmake --build "$build" --target fuzzers >/dev/null
  targets=()
  # The loader target exists only once the form loader does.
  for target in ini_reader_fuzz conversion_fuzz translator_fuzz form_loader_fuzz check_fuzz update_fuzz po_import_fuzz; do
    if [ -x "$build/fuzz/$target" ]; then targets+=("$target"); else echo "$target is not built; skipped" >&2; fi
  done
fi

# Each input is kept small enough that one execution stays fast.
max_len() {
  case $1 in
    conversion_fuzz) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

# The targets write every input to a scratch file: on a memory file system when there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run=$root/fuzz-out/$(date +%Y%m%d-%H%M%S)
mkdir -p "$run"

run_target() {
  local target=$1
  local out=$run/$target
  local corpus=$root/fuzz-out/corpus/$target
  mkdir -p "$out" "$corpus"
  local options=(-max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=10 -rss_limit_mb=2048
    -print_final_stats=1 -artifact_prefix="$out/")
  [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  # libgettextpo leaks on every broken catalogue, and a leak check after each such input would
  # bring the target from thousands of executions a second to tens: leaks are looked for at the
  # end of the run only, where the target's suppressions leave the library's aside.
  [ "$target" = po_import_fuzz ] && options+=(-detect_leaks=0)
  [ "$keep_going" -eq 1 ] && options+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
  # Run inside the target's folder, so that anything libFuzzer writes beside its findings lands there.
  (cd "$out" && "$build/fuzz/$target" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" >"$out/log" 2>&1) || true
}

for target in "${targets[@]}"; do
  [ -x "$build/fuzz/$target" ] || { echo "no fuzz target $target in $build/fuzz" >&2; exit 2; }
done
echo "Running ${targets[*]} for $seconds s each, $parallel at a time; output in ${run#"$root"/}" >&2
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" &
done
wait

# Executions and their rate: libFuzzer's final statistics, or in fork mode its last status line.
stats() {
  local log=$1
  local executions rate
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if [ -z "$executions" ]; then
    local line
    line=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    executions=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$line")
    rate=$(sed -nE 's/.*exec\/s:? ([0-9]+).*/\1/p' <<<"$line")
  fi
  echo "${executions:-?} ${rate:-?}"
}

status=0
printf '%-18s %14s %9s %20s %9s\n' target executions exec/s corpus findings
for target in "${targets[@]}"; do
  out=$run/$target
  corpus=$root/fuzz-out/corpus/$target
  read -r executions rate < <(stats "$out/log")
  files=$(find "$corpus" -type f | wc -l)
  size=$(find "$corpus" -type f -printf '%s\n' | awk '{ bytes += $1 } END { printf "%d", (bytes + 1023) / 1024 }')
  findings=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-18s %14s %9s %20s %9s\n' "$target" "$executions" "$rate" "$files files, ${size} KB" "$findings"
  [ "$findings" -eq 0 ] || status=1
done
for target in "${targets[@]}"; do
  out=$run/$target
  for finding in "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-*; do
    [ -e "$finding" ] || continue
    echo "finding: ${finding#"$root"/}"
  done
  if grep -qE '^==[0-9]+==ERROR|fuzz check failed|runtime error|ALARM|out-of-memory' "$out/log"; then
    echo "  $target: $(grep -m 1 -E '^==[0-9]+==ERROR|fuzz check failed|runtime error|ALARM|out-of-memory' "$out/log")"
  fi
done
exit "$status"
