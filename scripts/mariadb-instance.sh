#!/usr/bin/env bash
# A private MariaDB server in its own folder: own data directory, socket and loopback port.
#   mariadb-instance.sh start DIR [PORT]   start, or reuse the one already running there
#   mariadb-instance.sh stop DIR
#   mariadb-instance.sh port DIR           the port it listens on
#   mariadb-instance.sh admin DIR          the administrator account (the system user's name)
#   mariadb-instance.sh status DIR         state=running|stopped, port=, connections=, programs=
#   mariadb-instance.sh stop-if-idle DIR   stop it unless a program holds it or a client is connected;
#                                          prints stopped, in-use or not-running
# A program that uses the server holds a shared lock on DIR/in-use for as long as it runs;
# stop-if-idle takes it exclusively, so a program starting meanwhile waits and then starts the
# server again, and start holds it shared while it starts.
# It never touches a server of the system. The administrator is reached only through the
# socket, by the system user who runs it (unix_socket authentication): no root account
# answers over TCP, so a first run that stops half-way leaves nothing open on the port. The
# one exception is the password-only account on 127.0.0.1 that the set-up makes for company
# creation.
set -euo pipefail

usage="usage: mariadb-instance.sh start|stop|port|admin|status|stop-if-idle DIR [PORT]"
cmd="${1:?$usage}"
dir="${2:?$usage}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
cnf="$dir/my.cnf"
sock="$dir/mysqld.sock"
pidfile="$dir/mysqld.pid"

find_bin() { command -v "$1" 2>/dev/null || { [ -x "/usr/sbin/$1" ] && echo "/usr/sbin/$1"; } || true; }
MARIADBD="$(find_bin mariadbd)"; [ -n "$MARIADBD" ] || MARIADBD="$(find_bin mysqld)"
INSTALL_DB="$(find_bin mariadb-install-db)"; [ -n "$INSTALL_DB" ] || INSTALL_DB="$(find_bin mysql_install_db)"
ADMIN="$(find_bin mariadb-admin)"; [ -n "$ADMIN" ] || ADMIN="$(find_bin mysqladmin)"
CLIENT="$(find_bin mariadb)"; [ -n "$CLIENT" ] || CLIENT="$(find_bin mysql)"
me="$(id -un)"

# Instances made before socket-only administration: root keeps only its socket account,
# through the socket plugin, and nobody without a name may connect.
lock_down() {
  "$CLIENT" --no-defaults --socket="$sock" -u"$me" --batch --skip-column-names >/dev/null 2>&1 <<'SQL' || true
SET @drops = (SELECT GROUP_CONCAT(CONCAT(QUOTE(User), '@', QUOTE(Host)))
              FROM mysql.global_priv WHERE (User = 'root' AND Host <> 'localhost'
                AND NOT (Host = '127.0.0.1' AND IFNULL(JSON_VALUE(Priv, '$.authentication_string'), '') <> ''))
                OR User = '');
SET @sql = IF(@drops IS NULL, 'DO 0', CONCAT('DROP USER ', @drops));
PREPARE s FROM @sql; EXECUTE s; DEALLOCATE PREPARE s;
SET @open = (SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'root' AND Host = 'localhost'
             AND IFNULL(JSON_VALUE(Priv, '$.plugin'), '') IN ('mysql_native_password', '')
             AND IFNULL(JSON_VALUE(Priv, '$.authentication_string'), '') = '');
SET @sql = IF(@open > 0, 'ALTER USER root@localhost IDENTIFIED VIA unix_socket', 'DO 0');
PREPARE s FROM @sql; EXECUTE s; DEALLOCATE PREPARE s;
FLUSH PRIVILEGES;
SQL
}

running() {
  [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null &&
    "$ADMIN" --no-defaults --socket="$sock" -u"$me" --connect-timeout=2 ping >/dev/null 2>&1
}

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Client connections other than the asking one (the server's own threads are not clients).
connections() {
  "$CLIENT" --no-defaults --socket="$sock" -u"$me" --batch --skip-column-names -e \
    "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID()
       AND COMMAND <> 'Daemon' AND USER NOT IN ('system user', 'event_scheduler')"
}

stop_server() {
  if [ -f "$pidfile" ]; then
    pid="$(cat "$pidfile")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.5; done
    kill -9 "$pid" 2>/dev/null || true
  fi
}

case "$cmd" in
start)
  exec 9>>"$dir/in-use"
  flock -s 9
  if running; then
    lock_down
    cat "$dir/port"; exit 0
  fi
  port="${3:-}"
  [ -z "$port" ] && [ -f "$dir/port" ] && port="$(cat "$dir/port")"
  chmod 700 "$dir"
  # Two instances starting at the same moment can both see a port free; the one that loses
  # the bind tries the next free port, starting the search at a spread-out place.
  for attempt in 1 2 3 4 5; do
    if [ -z "$port" ] || ! port_free "$port"; then
      port=""
      offset=$(( (RANDOM + $$) % 100 ))
      for i in $(seq 0 99); do
        p=$(( 33070 + (offset + i) % 100 ))
        if port_free "$p"; then port="$p"; break; fi
      done
      [ -n "$port" ] || { echo "no free port between 33070 and 33169" >&2; exit 1; }
    fi
    echo "$port" > "$dir/port"
    # Temporary tables in the instance's own folder, apart from every other server's and
    # program's files: a temporary file that vanished from /tmp under a query brought one down.
    mkdir -p "$dir/tmp"; chmod 700 "$dir/tmp"
    cat > "$cnf" <<CNF
[mysqld]
datadir=$dir/data
socket=$sock
pid-file=$pidfile
port=$port
bind-address=127.0.0.1
lower_case_table_names=1
default-storage-engine=InnoDB
character-set-server=utf8mb3
collation-server=utf8mb3_general_ci
skip-name-resolve
skip-log-bin
log-error=$dir/mysqld.err
tmpdir=$dir/tmp
innodb_buffer_pool_size=256M
innodb_log_file_size=64M
innodb_flush_log_at_trx_commit=2
CNF
    if [ ! -d "$dir/data/mysql" ]; then
      mkdir -p "$dir/data"; chmod 700 "$dir/data"
      "$INSTALL_DB" --defaults-file="$cnf" --user="$me" --auth-root-authentication-method=socket \
        --auth-root-socket-user="$me" --skip-test-db > "$dir/install.log" 2>&1 || { cat "$dir/install.log"; exit 1; }
    fi
    errors_before=$(grep -c "Address already in use" "$dir/mysqld.err" 2>/dev/null || true)
    # The server must not hold the lock: it outlives this script.
    nohup "$MARIADBD" --defaults-file="$cnf" --user="$(id -un)" > /dev/null 2>&1 9>&- &
    server=$!
    for _ in $(seq 1 120); do
      if "$ADMIN" --no-defaults --socket="$sock" -u"$me" --connect-timeout=2 ping >/dev/null 2>&1; then
        lock_down
        echo "$port"; exit 0
      fi
      kill -0 "$server" 2>/dev/null || break
      sleep 0.5
    done
    errors_after=$(grep -c "Address already in use" "$dir/mysqld.err" 2>/dev/null || true)
    if [ -n "${3:-}" ] || [ "$errors_after" = "$errors_before" ]; then
      break
    fi
    port=""
  done
  echo "MariaDB did not start; see $dir/mysqld.err" >&2
  tail -n 20 "$dir/mysqld.err" >&2 || true
  exit 1
  ;;
stop)
  stop_server
  ;;
stop-if-idle)
  exec 9>>"$dir/in-use"
  if ! flock -n -x 9; then echo in-use; exit 0; fi
  if ! running; then echo not-running; exit 0; fi
  # A program that has just quit may still be counted for a moment.
  for _ in $(seq 1 10); do
    [ "$(connections)" = 0 ] && break
    sleep 0.2
  done
  if [ "$(connections)" != 0 ]; then echo in-use; exit 0; fi
  stop_server
  echo stopped
  ;;
status)
  programs=no
  exec 9>>"$dir/in-use"
  flock -n -s 9 && ! flock -n -x 9 && programs=yes
  if running; then
    echo state=running; echo "port=$(cat "$dir/port")"; echo "connections=$(connections)"
  else
    echo state=stopped; [ -f "$dir/port" ] && echo "port=$(cat "$dir/port")"
  fi
  echo "programs=$programs"
  ;;
port)
  cat "$dir/port"
  ;;
admin)
  echo "$me"
  ;;
*)
  echo "$usage" >&2; exit 2
  ;;
esac
