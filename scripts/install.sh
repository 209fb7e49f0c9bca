#!/usr/bin/env bash
# Installs what Nookly needs to build and test on Debian 12. Safe to run again:
# it installs only what is missing and says nothing when all is there.
# Extra Debian packages may be named as arguments (the start command adds the
# administrator prompt, which only the running application needs).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-inter fonts-dejavu-core fonts-roboto-unhinted
  fonts-crosextra-caladea
  util-linux libxcb1-dev
  trash-cli
  xvfb xauth xdotool openbox
  dbus-daemon
  desktop-file-utils
  "$@"
)
# The icon set comes from the npm registry; a fresh Debian has no npm.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Outline icons that stand in for the design's named symbols. The build compiles
# the ones it names into the program's resources; the version is pinned and no
# lockfile is written.
lucide_version=1.87.0
lucide_dir="$(cd "$(dirname "$0")/.." && pwd)/third_party/lucide"
if ! grep -qs "\"version\": \"$lucide_version\"" "$lucide_dir/node_modules/lucide-static/package.json"; then
  echo "Installing lucide-static $lucide_version"
  mkdir -p "$lucide_dir"
  npm install --prefix "$lucide_dir" --no-save --no-package-lock --no-audit --no-fund --silent \
    "lucide-static@$lucide_version" >/dev/null
fi
