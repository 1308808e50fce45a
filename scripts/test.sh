#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${KELVARIS_BUILD_DIR:-$root/build/test}"
extra=()
if [ "${KELVARIS_SANITIZE:-OFF}" = "ON" ]; then
  build="${KELVARIS_BUILD_DIR:-$root/build/sanitize}"
  extra+=(-DKELVARIS_SANITIZE=ON)
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${extra[@]}"
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
