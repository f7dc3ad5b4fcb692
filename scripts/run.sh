#!/usr/bin/env bash
# Installs what is missing, builds, starts (or reuses) the private MariaDB instance under the
# user's data folder, sets up the central database and a demo company on first run, and starts
# the program. First operator: SIJALLAN_OPERATOR / SIJALLAN_OPERATOR_PASSWORD, else asked here.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SIJALLAN_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$build"

data="${XDG_DATA_HOME:-$HOME/.local/share}/sijallan"
config="${QAYDIX_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/Qaydix}"
mkdir -p "$data" "$config"
chmod 700 "$data"

port="$("$root/scripts/mariadb-instance.sh" start "$data/mariadb" 3407)"

if [ ! -f "$config/info.txt" ]; then
  # The database password and the key that scrambles the stored administrator password of
  # this private instance: made here, kept only in the configuration file, which only its
  # owner may read. The program refuses to set accounts up with its built-in ones.
  dbpass="$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
  key=$(( $(od -An -N2 -tu2 /dev/urandom) % 65535 + 1 ))
  [ "$key" -eq 47931 ] && key=47932
  umask 077
  printf '%s\n' 127.0.0.1 sijallan 1 "" "$port" "" "db_password=$dbpass" "scramble_key=$key" > "$config/info.txt"
  chmod 600 "$config/info.txt"
fi

# Again once on an installation set up before company creation had its administrator account:
# init only adds what is missing, and asks for no operator when one exists.
if [ ! -f "$data/initialised" ] || [ ! -f "$data/admin-account" ]; then
  operator="${SIJALLAN_OPERATOR:-}"
  if [ -z "$operator" ] && [ ! -f "$data/initialised" ]; then
    read -r -p "اسم المشغل الاول (First operator name): " operator
  fi
  "$build/cli/sijallan-cli" init --config-dir "$config" \
    --admin-socket "$data/mariadb/mysqld.sock" --admin-user "$("$root/scripts/mariadb-instance.sh" admin "$data/mariadb")" \
    ${operator:+--operator "$operator"} --private-instance
  touch "$data/initialised" "$data/admin-account"
fi

exec "$build/shell/sijallan" --config-dir "$config" "$@"
