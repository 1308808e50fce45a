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
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@")

# The main job and the benchmarks build optimised; the optimiser raises warnings of its own.
if [ "${KELVARIS_SKIP_RELEASE_CHECK:-0}" != "1" ]; then
  release="${KELVARIS_RELEASE_DIR:-$root/build/release}"
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARIS_TESTS=OFF > /dev/null
  cmake --build "$release" --parallel "$(nproc)" > "$release/build.log" 2>&1 || { tail -n 60 "$release/build.log"; exit 1; }
  echo "release build: ok"
fi
