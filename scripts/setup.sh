#!/usr/bin/env bash
# Installs every system package the build, the content pipeline and the tests need (Debian 12).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev zlib1g-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri mesa-utils
  librsvg2-bin sox libsox-fmt-all lame espeak-ng python3 libmpg123-dev libfreetype-dev
  fonts-leckerli-one fonts-kaushanscript fonts-comic-neue fonts-dejavu-core
  openjdk-17-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
