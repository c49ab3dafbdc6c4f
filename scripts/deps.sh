#!/usr/bin/env bash
# Debian packages the program and its tests need.
set -euo pipefail
PKGS="g++ cmake make qt6-base-dev libqt6sql6-ibase firebird3.0-server-core firebird3.0-utils
      firebird3.0-server libfbclient2 firebird-dev libssl-dev libargon2-dev libgl1-mesa-dev
      libminizip-dev libxlsxwriter-dev libfreexl-dev xvfb xauth
      poppler-utils pkg-config qt6-translations-l10n"
# The tests also open the documents and workbooks the program writes in LibreOffice (headless), to
# prove that an office suite reads them without a repair prompt; the program itself never needs it.
if [ "${1:-}" = "--tests" ]; then
  PKGS="$PKGS libreoffice-writer-nogui libreoffice-calc-nogui"
fi
missing=""
for p in $PKGS; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
fi
