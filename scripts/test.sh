#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away MariaDB on a free loopback port,
# runs every test against it and stops it again, whatever happened.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SIJALLAN_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$build"

tmp="$(mktemp -d "${TMPDIR:-/tmp}/sijallan-test.XXXXXX")"
cleanup() { "$root/scripts/mariadb-instance.sh" stop "$tmp/db" || true; rm -rf "$tmp"; }
trap cleanup EXIT

port="$("$root/scripts/mariadb-instance.sh" start "$tmp/db")"
password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
# Through the socket as the administrator; the test user is the only account on 127.0.0.1.
mariadb --no-defaults --socket="$tmp/db/mysqld.sock" -u"$("$root/scripts/mariadb-instance.sh" admin "$tmp/db")" <<SQL
CREATE USER 'sijallan_test'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'sijallan_test'@'127.0.0.1' WITH GRANT OPTION;
SQL

export SIJALLAN_TEST_DB_HOST=127.0.0.1
export SIJALLAN_TEST_DB_PORT="$port"
export SIJALLAN_TEST_DB_USER=sijallan_test
export SIJALLAN_TEST_DB_PASSWORD="$password"
export SIJALLAN_TEST_DB_SOCKET="$tmp/db/mysqld.sock"
export QT_QPA_PLATFORM=offscreen

cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
