#!/usr/bin/env bash
# Builds everything, starts a Firebird server on 127.0.0.1 for the server-mode test, runs CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tests
bash scripts/build.sh
source scripts/fbserver.sh
# Set before the start, so that an interruption or a failed start leaves nothing behind.
trap stop_fbserver EXIT
start_fbserver
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
