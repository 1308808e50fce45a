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

# The main job and the benchmarks build optimised, where the optimiser raises warnings of its own.
if [ "${KELVARIS_SKIP_RELEASE_CHECK:-0}" != "1" ]; then
  release="$root/build/release"
  mkdir -p "$release"
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARIS_TESTS=OFF > "$release/configure.log"
  if ! cmake --build "$release" --parallel "$(nproc)" > "$release/build.log" 2>&1; then
    tail -n 60 "$release/build.log"
    exit 1
  fi
  echo "optimised build of the program and the benchmarks: ok"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${extra[@]}"
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
