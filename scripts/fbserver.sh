#!/usr/bin/env bash
# A Firebird 3 server on 127.0.0.1 for the tests. No init system runs here, so the server binary
# is started by hand on a private configuration root (FIREBIRD), with its own lock folder
# (FIREBIRD_LOCK) and its own copy of the security database, so neither the system's server
# settings nor other users' embedded engines are touched.
#
# Source this file, then call start_fbserver / stop_fbserver. start_fbserver exports:
#   VESTRA_TEST_SERVER_PORT      port the server listens on (default 30550; when that default is
#                                taken by someone else, the next free port is used)
#   VESTRA_TEST_SERVER_PASSWORD  SYSDBA password of the server (default: a random one)
#   VESTRA_TEST_SERVER_DIR       folder the server process can write databases into

FB_LIBROOT=${FB_LIBROOT:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
FB_SERVER_BIN=${FB_SERVER_BIN:-/usr/sbin/firebird}
FB_SYSTEM_SECDB=${FB_SYSTEM_SECDB:-/var/lib/firebird/3.0/system/security3.fdb}
# Debian's engine writes its log to this fixed path whatever its configuration root, and so
# do the embedded engines of the tests. Run as root, the first of them would create it owned
# by root, and the machine's Firebird service (user firebird) could no longer write it.
FB_SYSTEM_LOG=${FB_SYSTEM_LOG:-/var/log/firebird/firebird3.0.log}
FB_SERVICE_USER=${FB_SERVICE_USER:-firebird}

_fb_port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

_fb_fail() {
  echo "fbserver: $*" >&2
  return 1
}

# The system log is made the service's before any engine of the tests writes to it: created
# empty and owned by the service user when missing, and given back to that user when an
# earlier run left it owned by root. Nothing is done without the service user or when not
# running as root.
_fb_system_log() {
  [ "$(id -u)" = 0 ] || return 0
  id -u "$FB_SERVICE_USER" >/dev/null 2>&1 || return 0
  local dir group
  dir=$(dirname "$FB_SYSTEM_LOG")
  [ -d "$dir" ] || return 0
  group=$(id -gn "$FB_SERVICE_USER")
  if [ ! -e "$FB_SYSTEM_LOG" ]; then
    install -m 0644 -o "$FB_SERVICE_USER" -g "$group" /dev/null "$FB_SYSTEM_LOG"
  elif [ -f "$FB_SYSTEM_LOG" ] && [ ! -L "$FB_SYSTEM_LOG" ] &&
    [ "$(stat -c %u "$FB_SYSTEM_LOG")" = 0 ]; then
    chown "$FB_SERVICE_USER:$group" "$FB_SYSTEM_LOG"
  fi
}

# A failed start leaves nothing behind: the server, if it started, is stopped and the
# temporary folder removed.
_fb_abort() {
  _fb_fail "$@"
  stop_fbserver
  return 1
}

start_fbserver() {
  # Only what this call starts is stopped by a failure below.
  FB_TEST_PID=
  FB_TEST_ROOT=
  local explicit_port=${VESTRA_TEST_SERVER_PORT:-}
  local port=${VESTRA_TEST_SERVER_PORT:-30550}
  local password=${VESTRA_TEST_SERVER_PASSWORD:-}
  [ -x "$FB_SERVER_BIN" ] || _fb_fail "$FB_SERVER_BIN não encontrado (instale firebird3.0-server)" || return 1
  [ -f "$FB_SYSTEM_SECDB" ] || _fb_fail "$FB_SYSTEM_SECDB não encontrado" || return 1
  command -v isql-fb >/dev/null || _fb_fail "isql-fb não encontrado (instale firebird3.0-utils)" || return 1

  if _fb_port_answers "$port"; then
    [ -z "$explicit_port" ] || _fb_fail "a porta $port já está em uso" || return 1
    while _fb_port_answers "$port"; do port=$((port + 1)); done
  fi
  if [ -z "$password" ]; then
    password="t$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
  fi

  _fb_system_log || _fb_fail "não foi possível preparar $FB_SYSTEM_LOG" || return 1

  FB_TEST_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/vestra-fbserver.XXXXXX") ||
    _fb_fail "não foi possível criar a pasta temporária" || return 1
  local root="$FB_TEST_ROOT/root"
  mkdir -p "$root" "$FB_TEST_ROOT/lock" "$FB_TEST_ROOT/data" ||
    _fb_abort "não foi possível criar as pastas do servidor" || return 1
  # The engine looks for its message file, character sets (intl), plugins and UDFs under the
  # root as well; link those and copy only the files that are changed here.
  local entry linked=1
  for entry in "$FB_LIBROOT"/*; do
    case "$(basename "$entry")" in
      firebird.conf) ;; # written below, never through the link into /etc
      databases.conf | plugins.conf) cp -L "$entry" "$root/" || linked=0 ;;
      *) ln -s "$entry" "$root/" || linked=0 ;;
    esac
  done
  [ "$linked" = 1 ] || _fb_abort "não foi possível montar a raiz do servidor" || return 1
  { cp "$FB_SYSTEM_SECDB" "$root/security3.fdb" && chmod 600 "$root/security3.fdb"; } ||
    _fb_abort "não foi possível copiar $FB_SYSTEM_SECDB" || return 1
  cat >"$root/firebird.conf" <<EOF || _fb_abort "não foi possível escrever firebird.conf" || return 1
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
UdfAccess = None
EOF

  # The password goes to isql on its standard input, never on a command line.
  if ! printf "create or alter user SYSDBA password '%s';\ncommit;\n" "$password" |
    FIREBIRD="$root" FIREBIRD_LOCK="$FB_TEST_ROOT/lock" \
      isql-fb -q -user SYSDBA "$root/security3.fdb" >"$FB_TEST_ROOT/isql.log" 2>&1; then
    cat "$FB_TEST_ROOT/isql.log" >&2
    _fb_abort "não foi possível definir a senha do SYSDBA"
    return 1
  fi

  FIREBIRD="$root" FIREBIRD_LOCK="$FB_TEST_ROOT/lock" \
    nohup "$FB_SERVER_BIN" </dev/null >"$FB_TEST_ROOT/server.log" 2>&1 &
  FB_TEST_PID=$!
  echo "$FB_TEST_PID" >"$FB_TEST_ROOT/server.pid"

  local waited=0
  until _fb_port_answers "$port"; do
    if ! kill -0 "$FB_TEST_PID" 2>/dev/null; then
      cat "$FB_TEST_ROOT/server.log" >&2
      _fb_abort "o servidor terminou ao iniciar"
      return 1
    fi
    if [ "$waited" -ge 100 ]; then
      _fb_abort "o servidor não respondeu na porta $port"
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done

  export VESTRA_TEST_SERVER_PORT=$port
  export VESTRA_TEST_SERVER_PASSWORD=$password
  export VESTRA_TEST_SERVER_DIR="$FB_TEST_ROOT/data"
  export FB_TEST_ROOT FB_TEST_PID
  echo "Servidor Firebird de teste em 127.0.0.1/$port (pid $FB_TEST_PID)."
}

stop_fbserver() {
  if [ -n "${FB_TEST_PID:-}" ] && kill -0 "$FB_TEST_PID" 2>/dev/null; then
    kill "$FB_TEST_PID" 2>/dev/null || true
    local waited=0
    while kill -0 "$FB_TEST_PID" 2>/dev/null && [ "$waited" -lt 50 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    # A stop that arrives just as the last attachment closes can hang the server's shutdown;
    # its databases are throw-away test files, so it is then ended outright.
    if kill -0 "$FB_TEST_PID" 2>/dev/null; then
      kill -9 "$FB_TEST_PID" 2>/dev/null || true
      wait "$FB_TEST_PID" 2>/dev/null || true
    fi
  fi
  if [ -n "${FB_TEST_ROOT:-}" ] && [ -d "$FB_TEST_ROOT" ]; then rm -rf "$FB_TEST_ROOT"; fi
  unset FB_TEST_PID FB_TEST_ROOT
  return 0
}
