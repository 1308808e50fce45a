#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the build needs that are missing.
# Fast when nothing is missing: dpkg is asked first, apt-get runs only to install.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev libpng-dev
  libcpp-httplib-dev zlib1g-dev libbrotli-dev
  libfmt-dev libcli11-dev
  redis-server libhiredis-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
