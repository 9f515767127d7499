#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the player need, only when one is missing.
# Quiet and quick when everything is there; runs `apt-get update` only before a real install.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgl1-mesa-dri libegl1-mesa-dev
  libimgui-dev libstb-dev libglm-dev nlohmann-json3-dev libfmt-dev
  libcurl4-openssl-dev libssl-dev libgmp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pyftpdlib fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
