#!/usr/bin/env bash
# Installs, builds an optimised Nookly and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh pkexec
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release
exec build/release/nookly "$@"
