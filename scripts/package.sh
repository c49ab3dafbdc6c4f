#!/usr/bin/env bash
# Builds the Debian package build/vestra_<version>_amd64.deb (CPack), reusing the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the program links; desktop-file-utils
# checks the menu entry.
missing=""
for p in dpkg-dev file desktop-file-utils; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
fi
desktop-file-validate resources/vestra.desktop
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target vestra -j"$(nproc)"
rm -f build/vestra_*.deb
(cd build && cpack -G DEB)
deb=$(ls build/vestra_*_amd64.deb)
echo "Pacote: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
