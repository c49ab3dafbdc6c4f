#!/usr/bin/env bash
# Builds the program and starts it on its embedded database in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela gráfica: iniciando o VESTRA em um Xvfb (:99)."
  exec xvfb-run -a -s "-screen 0 1366x768x24" build/vestra "$@"
fi
exec build/vestra "$@"
