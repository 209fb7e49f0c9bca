#!/usr/bin/env bash
# Builds the benchmarks (Release, build/bench), installs the peers it compares
# against (du is always there; gdu and ncdu only for this), builds the synthetic
# million-entry tree once, and prints the tables for it (cold and warm; cold only
# as root, as it drops the kernel's caches before every run) and for /usr (warm).
#   bash bench/run.sh [TREE_DIR]     (default /tmp/nookly-bench-tree)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh

missing=()
for tool in gdu ncdu; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOOKLY_BENCH=ON >/dev/null
cmake --build build/bench --target nookly_bench_tree nookly_bench_measure nookly_bench_cold nookly_bench_model_stall nookly_bench_hostile nookly_bench_window nookly

tree="${1:-/tmp/nookly-bench-tree}"
if [ ! -d "$tree" ]; then
  echo "Building the synthetic tree in $tree ..."
  build/bench/bench/nookly_bench_tree "$tree" >/dev/null
fi
build/bench/bench/nookly_bench_cold "$tree" "$PWD/build/bench/nookly"
build/bench/bench/nookly_bench_measure "$tree" /usr
build/bench/bench/nookly_bench_model_stall "$tree"
build/bench/bench/nookly_bench_hostile /tmp/nookly-bench-hostile "$PWD/build/bench/nookly"
# The window on a real X server, beside the helper on the same tree.
xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/bench/nookly_bench_window "$tree" "$PWD/build/bench/nookly"
