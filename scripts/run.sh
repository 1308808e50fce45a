#!/usr/bin/env bash
# Installs what is missing, configures, builds a Release and runs the game's main job.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${KELVARIS_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARIS_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target kelvaris
if [ $# -eq 0 ]; then
  set -- play
fi
exec "$build/kelvaris" "$@"
