#!/usr/bin/env bash
# Runs the program as an ordinary desktop user would (not root, not in the firebird group), on
# the build of scripts/build.sh: the administrator's create and upgrade commands and the lock
# folder test on the embedded engine; then builds the Debian package, installs it, runs the
# installed program as that user and removes the package again, leaving the user's data.
# Needs root (useradd, runuser, apt-get). The user is VESTRA_CI_USER (default vestraci),
# created when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
user=${VESTRA_CI_USER:-vestraci}
id "$user" >/dev/null 2>&1 || useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
if id -nG "$user" | tr ' ' '\n' | grep -qx firebird; then
  echo "ordinary-user: $user está no grupo firebird" >&2
  exit 1
fi

# The user's own clean environment, as a desktop session would give (no XDG_RUNTIME_DIR here:
# the private lock folder goes under ~/.cache).
as_user() {
  runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "$@"
}

# The build folder may sit where the user cannot enter: copy what runs.
stage=$(mktemp -d /tmp/vestra-user.XXXXXX)
trap 'rm -rf "$stage"' EXIT
cp build/vestra build/tests/tst_lockfolder "$stage/"
chmod 755 "$stage"

echo "== Como $user: criar e atualizar um banco embutido"
data="$home/ci-embutido"
rm -rf "$data"
as_user mkdir -p "$data"
as_user env VESTRA_ADMIN_PASSWORD=Ci1234 "$stage/vestra" --create-database "$data/VESTRA.FDB" \
  --orgao "PREFEITURA DE TESTE" --home "$data"
as_user "$stage/vestra" --upgrade-database "$data/VESTRA.FDB" --home "$data"
[ -d "$home/.cache/vestra/firebird" ] || { echo "pasta de trava privada ausente" >&2; exit 1; }

echo "== Como $user: teste da pasta de trava"
as_user env QT_QPA_PLATFORM=offscreen VESTRA_BIN="$stage/vestra" "$stage/tst_lockfolder"

echo "== Pacote"
bash scripts/package.sh
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q ./build/vestra_*_amd64.deb
installed="$home/ci-pacote"
rm -rf "$installed" "$home/.local/share/vestra"
as_user mkdir -p "$installed"
as_user vestra --version
as_user env VESTRA_ADMIN_PASSWORD=Ci1234 vestra --create-database "$installed/VESTRA.FDB" \
  --orgao "PREFEITURA DE TESTE"
as_user vestra --upgrade-database "$installed/VESTRA.FDB"
# Installed, the program directory is the user's, never /usr/bin.
[ -d "$home/.local/share/vestra" ] || { echo "~/.local/share/vestra não foi criada" >&2; exit 1; }
[ ! -e /usr/bin/VESTRA.INI ] || { echo "arquivo do usuário em /usr/bin" >&2; exit 1; }
apt-get remove -y -q vestra
[ ! -e /usr/bin/vestra ] || { echo "o programa ficou instalado" >&2; exit 1; }
[ -f "$installed/VESTRA.FDB" ] || { echo "o banco do usuário sumiu" >&2; exit 1; }
echo "Verificações como usuário comum: ok"
