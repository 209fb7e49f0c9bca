#!/usr/bin/env bash
# The scanning screen and the scanner's speed before and after a change, side by
# side: builds this checkout's benchmark programs (Release) on the code of BEFORE
# and on this checkout's code, runs each side's programs in turn, alternating the
# sides, and prints what the scanning screen and the scanner's speed come to:
#  - the window on a real X server (Xvfb): the scanning screen's frames a second
#    and frame times while measuring, and the window's measuring time beside
#    `nookly --helper` on the same tree (medians of 3);
#  - the model's longest event-loop gap while measuring (every run, and the median);
#  - the cold table (as root: the kernel's caches are dropped before every run)
#    and the warm one, the helper beside gdu, du and the bare walks.
# The load average is printed beside every figure: on a busy machine the figures
# of both sides are comparable with each other only.
#
#   bash bench/compare.sh BEFORE [TREE]     (TREE default /tmp/nookly-bench-tree)
#
# BEFORE is a commit; its checkout is made with `git worktree add` in
# build/compare-before (BEFORE_SRC= names another checkout of it). JOBS= sets the
# build's parallel jobs (default 3), STALL_RUNS= the runs of the stall bench on
# each side (default 3), PARTS= which benches run (default "window stall cold").
# Every program's whole output is kept in build/compare-logs; PRINT_ONLY=1 prints
# the comparison of the outputs kept there without building or running anything.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  sed -n '2,/^set /p' "$0" | sed '$d'
  exit 2
fi
before_rev=$(git rev-parse --verify "$1^{commit}")
tree="${2:-/tmp/nookly-bench-tree}"
before_src="${BEFORE_SRC:-$PWD/build/compare-before}"
jobs="${JOBS:-3}"
stall_runs="${STALL_RUNS:-3}"
parts=" ${PARTS:-window stall cold} "
logs="$PWD/build/compare-logs"
mkdir -p "$logs"
start=$(date +%s)
load() { cut -d' ' -f1-3 /proc/loadavg; }
built=$start finished=$start
if [ -z "${PRINT_ONLY:-}" ]; then

command -v gdu >/dev/null || echo "note: gdu is missing (bench/run.sh installs it); its rows stay empty"
[ -d "$before_src" ] || git worktree add --detach "$before_src" "$before_rev" >/dev/null
if [ "$(git -C "$before_src" rev-parse HEAD)" != "$before_rev" ]; then
  echo "$before_src is not a checkout of $before_rev" >&2
  exit 1
fi
# Both sides run the same benchmark programs: only the code they measure differs.
rm -rf "$before_src/bench"
cp -r bench "$before_src/bench"
[ -d "$before_src/third_party/lucide" ] || { mkdir -p "$before_src/third_party" && cp -r third_party/lucide "$before_src/third_party/"; }

targets=(nookly_bench_tree nookly_bench_cold nookly_bench_model_stall nookly_bench_window nookly)
declare -A bin
for side in before after; do
  src=$PWD
  [ "$side" = before ] && src=$before_src
  dir="$src/build/bench-$side"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOOKLY_BENCH=ON "${launcher[@]}" >/dev/null
  echo "building $side ($dir) ..."
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}" >"$logs/build-$side.log" 2>&1 ||
    { tail -n 30 "$logs/build-$side.log"; exit 1; }
  bin[$side]=$dir
done
built=$(date +%s)

if [ ! -d "$tree" ]; then
  echo "Building the synthetic tree in $tree ..."
  "${bin[after]}/bench/nookly_bench_tree" "$tree" >/dev/null
fi

run() { # SIDE NAME COMMAND...: runs one program, its output kept in the logs
  local side=$1 name=$2
  shift 2
  echo "  $(date +%T) $name, $side (load $(load))"
  "$@" >"$logs/$name-$side.log" 2>"$logs/$name-$side.err" || echo "  $name, $side: exited with $?"
}

echo "running (every output in $logs) ..."
[[ $parts == *" window "* ]] && for side in before after; do
  run "$side" window xvfb-run -a -s "-screen 0 1600x1200x24" "${bin[$side]}/bench/nookly_bench_window" "$tree" \
    "${bin[$side]}/nookly"
done
[[ $parts == *" stall "* ]] && for ((i = 1; i <= stall_runs; ++i)); do
  for side in before after; do
    run "$side" "stall$i" "${bin[$side]}/bench/nookly_bench_model_stall" "$tree"
  done
done
# The cold table runs longest: here the sides take turns the other way round.
[[ $parts == *" cold "* ]] && for side in after before; do
  run "$side" cold "${bin[$side]}/bench/nookly_bench_cold" "$tree" "${bin[$side]}/nookly"
done
finished=$(date +%s)
fi

# The first number after PATTERN (a Perl regular expression) in a log, or "-".
fig() {
  local value
  value=$(grep -oP "$2\\K[-+]?[0-9.]+" "$logs/$1" 2>/dev/null | head -n 1) || true
  echo "${value:--}"
}
# A row's median in the cold or the warm table (a row without its cold part,
# when not run as root, holds the warm figures only).
row() {
  local numbers
  numbers=($(grep -P "^  $2 " "$logs/$1" 2>/dev/null | head -n 1 | grep -oP '[0-9]+\.[0-9]+')) || true
  if ((${#numbers[@]} >= 9)); then
    [ "$3" = cold ] && echo "${numbers[0]}" || echo "${numbers[4]}"
  elif ((${#numbers[@]} >= 4)) && [ "$3" = warm ]; then
    echo "${numbers[0]}"
  else
    echo -
  fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }
percent() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%+.1f %%", (a / b - 1) * 100 }'; }
median() { tr ' ' '\n' | grep -v '^-*$' | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
line() { printf "  %-48s %-30s %-30s %s\n" "$@"; }

declare -A f
for side in before after; do
  w="window-$side.log"
  f[$side.wload]=$(grep -oP 'load average \K[0-9., ]+' "$logs/$w" | head -n 1 | tr -d ,)
  f[$side.fps]=$(fig "$w" 'while measuring: ')
  f[$side.p95]=$(fig "$w" 'while measuring: .*?frame time p50 [0-9.]+ ms, p95 ')
  f[$side.gap95]=$(fig "$w" 'while measuring: .*?between frames p50 [0-9.]+ ms, p95 ')
  f[$side.gapmax]=$(fig "$w" 'while measuring: .*?longest ')
  f[$side.helper]=$(fig "$w" 'nookly --helper ')
  f[$side.window]=$(fig "$w" 'from the window \(.*?\) ')
  f[$side.vs]=$(fig "$w" 'from the window \(.*?\) [0-9.]+ s: ')
  gaps="" all="" loads=""
  for ((i = 1; i <= stall_runs; ++i)); do
    gaps+="$(fig "stall$i-$side.log" 'while measuring +') "
    all+="$(fig "stall$i-$side.log" 'longest event-loop gap +') "
    loads+="$(grep -oP 'load average +\K[0-9.]+' "$logs/stall$i-$side.log" 2>/dev/null || echo -) "
  done
  f[$side.stall]="$(echo "$gaps" | median) ($(echo $gaps | tr ' ' /))"
  f[$side.stallall]="$(echo "$all" | median) ($(echo $all | tr ' ' /))"
  f[$side.sload]=$(echo $loads | tr ' ' /)
  c="cold-$side.log"
  f[$side.cload0]=$(grep -oP 'load before \K[0-9. ]+' "$logs/$c" | head -n 1)
  f[$side.cload1]=$(grep -oP 'load after \K[0-9. ]+' "$logs/$c" | head -n 1)
  f[$side.coldhelper]=$(row "$c" 'nookly --helper' cold)
  f[$side.coldwalk]=$(row "$c" 'bare walk, 64 threads' cold)
  f[$side.coldgdu]=$(row "$c" 'gdu -n -p -x' cold)
  f[$side.warmhelper]=$(row "$c" 'nookly --helper' warm)
  f[$side.warmwalk]=$(row "$c" 'bare walk, 64 threads' warm)
done

echo
echo "Before ${before_rev:0:7}, after $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo ' (with changes not committed)'), tree $tree, $(nproc) cores"
line "" before after goal
echo " the window on Xvfb (nookly_bench_window; frames of 3 scans, times medians of 3)"
line "load average (1, 5, 15 min) at its start" "${f[before.wload]}" "${f[after.wload]}"
line "scanning screen while measuring, frames a second" "${f[before.fps]}" "${f[after.fps]}" "at least 55"
line "  frame time p95, ms" "${f[before.p95]}" "${f[after.p95]}" "under 20"
line "  time between frames p95, ms" "${f[before.gap95]}" "${f[after.gap95]}"
line "  longest time between frames, ms" "${f[before.gapmax]}" "${f[after.gapmax]}"
line "measuring from the window, s" "${f[before.window]}" "${f[after.window]}" \
  "after at most +5 % ($(percent "${f[after.window]}" "${f[before.window]}"))"
line "nookly --helper on the same tree (warm), s" "${f[before.helper]}" "${f[after.helper]}"
line "  the window against the helper" "${f[before.vs]} %" "${f[after.vs]} %"
echo " the model's event loop (nookly_bench_model_stall; median, and each run)"
line "load average (1 min) at each end" "${f[before.sload]}" "${f[after.sload]}"
line "longest event-loop gap while measuring, ms" "${f[before.stall]}" "${f[after.stall]}" "under 25"
line "longest event-loop gap in all, ms" "${f[before.stallall]}" "${f[after.stallall]}"
echo " the scanner alone (nookly_bench_cold; medians of 3, each after dropping the caches when cold)"
line "load average (1, 5, 15 min) at its start" "${f[before.cload0]}" "${f[after.cload0]}"
line "load average (1, 5, 15 min) at its end" "${f[before.cload1]}" "${f[after.cload1]}"
line "cold: nookly --helper, s" "${f[before.coldhelper]}" "${f[after.coldhelper]}"
line "cold: bare walk on 64 threads, s" "${f[before.coldwalk]}" "${f[after.coldwalk]}"
line "cold: gdu, s" "${f[before.coldgdu]}" "${f[after.coldgdu]}"
line "cold: the helper against the bare walk" "$(ratio "${f[before.coldhelper]}" "${f[before.coldwalk]}")x" \
  "$(ratio "${f[after.coldhelper]}" "${f[after.coldwalk]}")x" "at most 1.1x"
line "warm: nookly --helper, s" "${f[before.warmhelper]}" "${f[after.warmhelper]}"
line "warm: bare walk on 64 threads, s" "${f[before.warmwalk]}" "${f[after.warmwalk]}"
echo "Built in $((built - start)) s, measured in $((finished - built)) s; load average now $(load)"
