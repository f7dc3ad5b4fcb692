#!/usr/bin/env bash
# Takes the pictures of the user's guide again from the real program: a throw-away private
# server with the demo company, the real sign-in window and screens, saved to docs/guide/images.
#   docs/guide/screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-${SIJALLAN_BUILD_DIR:-$root/build}}"
cmake --build "$build" --target guide_shots sijallan-cli >/dev/null

tmp="$(mktemp -d "${TMPDIR:-/tmp}/sijallan-shots.XXXXXX")"
trap '"$root/scripts/mariadb-instance.sh" stop "$tmp/db" >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
port="$("$root/scripts/mariadb-instance.sh" start "$tmp/db")"
mkdir -p "$tmp/config"
printf '%s\n' 127.0.0.1 sijallan 1 "" "$port" "" "db_password=Guide$RANDOM$RANDOM" "scramble_key=$(( RANDOM + 1 ))" > "$tmp/config/info.txt"
operator="مدير الحسابات"
export SIJALLAN_OPERATOR_PASSWORD="guide-$RANDOM"
"$build/cli/sijallan-cli" init --config-dir "$tmp/config" --admin-socket "$tmp/db/mysqld.sock" \
  --admin-user "$("$root/scripts/mariadb-instance.sh" admin "$tmp/db")" --operator "$operator" --private-instance \
  --year 2025 >/dev/null
QT_QPA_PLATFORM=offscreen "$build/docs/guide/guide_shots" --config-dir "$tmp/config" --operator "$operator" \
  --output "$root/docs/guide/images"
