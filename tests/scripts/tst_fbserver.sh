#!/usr/bin/env bash
# scripts/fbserver.sh: a start that fails leaves neither its temporary folder nor a process
# behind, and the machine's Firebird log stays the service's (user firebird) to write.
# Usage: tst_fbserver.sh REPOSITORY
set -u
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Never the test server of this run.
unset FB_TEST_PID FB_TEST_ROOT VESTRA_TEST_SERVER_PORT VESTRA_TEST_SERVER_PASSWORD \
  VESTRA_TEST_SERVER_DIR
failures=0
fail() {
  echo "FALHOU: $*"
  failures=$((failures + 1))
}

# start_fbserver in a subshell with the given settings; TMPDIR and the system log are the
# case's own. Prints nothing; the case's folder holds its output.
start_case() {
  local name=$1
  shift
  local dir="$work/$name"
  mkdir -p "$dir/tmp" "$dir/log"
  (
    export TMPDIR="$dir/tmp" FB_SYSTEM_LOG="$dir/log/firebird3.0.log"
    for setting in "$@"; do export "${setting?}"; done
    # shellcheck source=/dev/null
    source "$repo/scripts/fbserver.sh"
    start_fbserver
  ) >"$dir/out" 2>&1
}

leftovers() { find "$work/$1/tmp" -mindepth 1 -maxdepth 1 | wc -l; }

# A server that ends at once.
if start_case ends FB_SERVER_BIN=/bin/false; then fail "ends: start_fbserver succeeded"; fi
[ "$(leftovers ends)" = 0 ] || fail "ends: temporary folder left behind"

# A security database isql cannot open.
echo "not a database" >"$work/garbage.fdb"
if start_case isql FB_SYSTEM_SECDB="$work/garbage.fdb"; then fail "isql: start_fbserver succeeded"; fi
[ "$(leftovers isql)" = 0 ] || fail "isql: temporary folder left behind"

# A server that never answers on its port is stopped.
cat >"$work/silent-server" <<EOF
#!/bin/sh
echo \$\$ >"$work/silent.pid"
exec sleep 300
EOF
chmod +x "$work/silent-server"
if start_case silent FB_SERVER_BIN="$work/silent-server"; then fail "silent: start_fbserver succeeded"; fi
[ "$(leftovers silent)" = 0 ] || fail "silent: temporary folder left behind"
if kill -0 "$(cat "$work/silent.pid")" 2>/dev/null; then
  fail "silent: the server process was left running"
  kill "$(cat "$work/silent.pid")"
fi

# The log: created for the service when missing, given back to it when root owns it, and
# its contents kept.
if [ "$(id -u)" = 0 ] && id -u firebird >/dev/null 2>&1; then
  [ "$(stat -c %U "$work/ends/log/firebird3.0.log" 2>/dev/null)" = firebird ] ||
    fail "log: not created for the service user"
  mkdir -p "$work/owned/log"
  echo "linha do serviço" >"$work/owned/log/firebird3.0.log"
  start_case owned FB_SERVER_BIN=/bin/false
  [ "$(stat -c %U "$work/owned/log/firebird3.0.log")" = firebird ] ||
    fail "log: still owned by root"
  [ "$(cat "$work/owned/log/firebird3.0.log")" = "linha do serviço" ] || fail "log: contents changed"
else
  echo "log: sem root ou sem o usuário firebird; verificação do registro omitida"
fi

if [ "$failures" -gt 0 ]; then
  for out in "$work"/*/out; do
    echo "== $out"
    cat "$out"
  done
  exit 1
fi
echo "tst_fbserver: ok"
