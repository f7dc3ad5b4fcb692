#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away MariaDB on a free loopback port,
# runs every test against it and stops it again, whatever happened.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SIJALLAN_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$build"

tmp="$(mktemp -d "${TMPDIR:-/tmp}/sijallan-test.XXXXXX")"
cluster=""
cleanup() {
  [ -n "${cluster_job:-}" ] && { wait "$cluster_job" 2>/dev/null || true; }
  [ -n "$cluster" ] && { "$root/scripts/mariadb-cluster.sh" stop "$cluster" || true; rm -rf "$cluster"; }
  "$root/scripts/mariadb-instance.sh" stop "$tmp/db" || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The cluster suite gets three Galera nodes of its own, started alongside the single server and
# only when that suite is among the tests chosen. Where Galera is not installed it is left out.
ctest_args=("$@")
if (cd "$build" && ctest -N -L cluster "$@" | grep -q '^Total Tests: [1-9]'); then
  if reason="$("$root/scripts/mariadb-cluster.sh" available 2>&1)"; then
    # Outside $tmp: the nodes run as the mysql system user when this runs as root.
    cluster="$(mktemp -d /tmp/sijallan-cluster.XXXXXX)"
    "$root/scripts/mariadb-cluster.sh" start "$cluster" > "$tmp/cluster.ports" 2> "$tmp/cluster.log" &
    cluster_job=$!
  else
    echo "Galera cluster not available here ($reason): the cluster suite is left out" >&2
    ctest_args+=(-LE cluster)
  fi
fi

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

if [ -n "$cluster" ]; then
  # A joiner's state transfer can fail on a port a server that just stopped still holds; the
  # cluster is then started once more from scratch.
  if ! wait "$cluster_job"; then
    "$root/scripts/mariadb-cluster.sh" stop "$cluster" >/dev/null 2>&1 || true
    rm -rf "$cluster"; cluster="$(mktemp -d /tmp/sijallan-cluster.XXXXXX)"
    "$root/scripts/mariadb-cluster.sh" start "$cluster" > "$tmp/cluster.ports" 2>> "$tmp/cluster.log" ||
      { cat "$tmp/cluster.log" >&2; echo "the test cluster did not start" >&2; exit 1; }
  fi
  admin=root; [ "$(id -u)" -eq 0 ] || admin="$(id -un)"
  mariadb --no-defaults --socket="$cluster/node1/mysqld.sock" -u"$admin" <<SQL
CREATE USER 'sijallan_test'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'sijallan_test'@'127.0.0.1' WITH GRANT OPTION;
SQL
  export SIJALLAN_TEST_CLUSTER_PORTS="$(tr '\n' ' ' < "$tmp/cluster.ports")"
  export SIJALLAN_TEST_CLUSTER_USER=sijallan_test
  export SIJALLAN_TEST_CLUSTER_PASSWORD="$password"
  export SIJALLAN_TEST_CLUSTER_DIR="$cluster"
  export SIJALLAN_TEST_CLUSTER_SCRIPT="$root/scripts/mariadb-cluster.sh"
fi
export QT_QPA_PLATFORM=offscreen

cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "${ctest_args[@]}"
