#!/usr/bin/env bash
# A private three-node MariaDB Galera cluster in one folder, on loopback ports only.
#   mariadb-cluster.sh start DIR          bootstrap node 1, join nodes 2 and 3; prints the three
#                                         client ports, one a line
#   mariadb-cluster.sh stop DIR           ends the nodes started there
#   mariadb-cluster.sh start-node DIR N   (re)starts node N and waits until it has rejoined
#   mariadb-cluster.sh kill-node DIR N    ends node N at once (SIGKILL), as a crash would
#   mariadb-cluster.sh ports DIR          the three client ports
#   mariadb-cluster.sh available          succeeds when this machine can run the cluster
# Node N keeps its data, log and socket in DIR/nodeN (socket DIR/nodeN/mysqld.sock). The
# administrator is root through the socket (unix-socket authentication), and the user who ran
# the script when that is not root. State transfer copies files with rsync, so every node runs
# as one system user owning all data folders: the invoking user, or `mysql` when run as root
# (an rsync receiver started by root's server could not write the joiner's files otherwise).
# It never touches a server of the system.
set -euo pipefail

usage() { echo "usage: mariadb-cluster.sh start|stop|ports DIR | start-node|kill-node DIR N | available" >&2; exit 2; }
cmd="${1:-}"; dir="${2:-}"
[ -n "$cmd" ] || usage
[ "$cmd" = available ] || [ -n "$dir" ] || usage

find_bin() { command -v "$1" 2>/dev/null || { [ -x "/usr/sbin/$1" ] && echo "/usr/sbin/$1"; } || true; }
MARIADBD="$(find_bin mariadbd)"; [ -n "$MARIADBD" ] || MARIADBD="$(find_bin mysqld)"
INSTALL_DB="$(find_bin mariadb-install-db)"; [ -n "$INSTALL_DB" ] || INSTALL_DB="$(find_bin mysql_install_db)"
CLIENT="$(find_bin mariadb)"; [ -n "$CLIENT" ] || CLIENT="$(find_bin mysql)"
PROVIDER="${SIJALLAN_GALERA_PROVIDER:-}"
if [ -z "$PROVIDER" ]; then
  for p in /usr/lib/galera/libgalera_smm.so /usr/lib/galera-4/libgalera_smm.so /usr/lib64/galera-4/libgalera_smm.so \
           /usr/lib64/galera/libgalera_smm.so; do
    [ -f "$p" ] && { PROVIDER="$p"; break; }
  done
fi

if [ "$(id -u)" -eq 0 ]; then
  RUN_AS=mysql
  ADMIN_USER=root
else
  RUN_AS="$(id -un)"
  ADMIN_USER="$RUN_AS"
fi

NODES=(1 2 3)

node_dir() { echo "$dir/node$1"; }
sql() {   # sql N STATEMENT: one value, or nothing when the node does not answer
  "$CLIENT" --no-defaults --socket="$(node_dir "$1")/mysqld.sock" -u"$ADMIN_USER" --connect-timeout=2 \
    -N -B -e "$2" 2>/dev/null || true
}
node_pid() { cat "$(node_dir "$1")/mysqld.pid" 2>/dev/null || true; }
alive() { local pid; pid="$(node_pid "$1")"; [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; }
state() { sql "$1" "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME='WSREP_LOCAL_STATE_COMMENT'"; }
port_of() { sed -n "$1p" "$dir/ports"; }
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Four loopback ports a node: client, group communication, incremental and full state transfer.
# The client ports are lines 1-3 of DIR/ports, the others follow in node order. They lie below
# the kernel's range for outgoing connections: while a node is down, the others keep calling it,
# and one of those calls could otherwise take the port it must bind again when it restarts.
choose_ports() {
  local start tries ports p low=32768 high first span
  read -r low high < /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true
  first=15000; span=$(( (low - 12 - first) / 20 ))
  if [ "$span" -lt 50 ]; then first=$(( high + 1 )); span=$(( (65000 - first) / 20 )); fi
  for tries in $(seq 1 50); do
    start=$(( first + (RANDOM % span) * 20 ))
    ports=()
    for p in $(seq "$start" $((start + 11))); do
      port_free "$p" || continue 2
      ports+=("$p")
    done
    printf '%s\n' "${ports[@]}" > "$dir/ports"
    return 0
  done
  echo "no free block of loopback ports found" >&2
  return 1
}

write_config() {   # write_config N
  local n="$1" nd; nd="$(node_dir "$n")"
  local client gcomm ist sst peers=""
  client="$(port_of "$n")"
  gcomm="$(port_of $((3 + n)))"
  ist="$(port_of $((6 + n)))"
  sst="$(port_of $((9 + n)))"
  for m in "${NODES[@]}"; do peers="$peers${peers:+,}127.0.0.1:$(port_of $((3 + m)))"; done
  cat > "$nd/my.cnf" <<CNF
[mysqld]
datadir=$nd/data
socket=$nd/mysqld.sock
pid-file=$nd/mysqld.pid
port=$client
bind-address=127.0.0.1
lower_case_table_names=1
default-storage-engine=InnoDB
character-set-server=utf8mb3
collation-server=utf8mb3_general_ci
skip-name-resolve
skip-log-bin
log-error=$nd/mysqld.err
tmpdir=$nd/tmp
innodb_buffer_pool_size=64M
innodb_log_file_size=48M
innodb_flush_log_at_trx_commit=2
binlog_format=ROW
innodb_autoinc_lock_mode=2
wsrep_on=ON
wsrep_provider=$PROVIDER
wsrep_cluster_name=sijallan
wsrep_cluster_address=gcomm://$peers
wsrep_node_name=node$n
wsrep_node_address=127.0.0.1:$gcomm
wsrep_node_incoming_address=127.0.0.1:$client
wsrep_sst_method=rsync
wsrep_sst_receive_address=127.0.0.1:$sst
wsrep_provider_options="gmcast.listen_addr=tcp://127.0.0.1:$gcomm;ist.recv_addr=127.0.0.1:$ist;gcache.size=64M;evs.keepalive_period=PT0.5S;evs.inactive_check_period=PT0.5S;evs.suspect_timeout=PT3S;evs.inactive_timeout=PT5S;evs.install_timeout=PT5S"
CNF
}

prepare_node() {   # the node's folders, owned by the user its server runs as
  local nd; nd="$(node_dir "$1")"
  mkdir -p "$nd/data" "$nd/tmp"
  [ "$(id -u)" -eq 0 ] && chown -R "$RUN_AS:" "$nd"
  chmod 700 "$nd" "$nd/data"
  write_config "$1"
  [ "$(id -u)" -eq 0 ] && chown "$RUN_AS:" "$nd/my.cnf"
  return 0
}

launch() {   # launch N [--wsrep-new-cluster]
  local nd; nd="$(node_dir "$1")"; shift
  rm -f "$nd/mysqld.pid"
  nohup "$MARIADBD" --defaults-file="$nd/my.cnf" --user="$RUN_AS" "$@" > /dev/null 2>&1 &
  echo $! > "$nd/launched.pid"
}

wait_synced() {   # wait_synced N: the node serves clients and is in step with the cluster
  local nd pid s; nd="$(node_dir "$1")"; pid="$(cat "$nd/launched.pid")"
  for _ in $(seq 1 360); do
    s="$(state "$1")"
    [ "$s" = "Synced" ] && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "node $1 stopped while starting; see $nd/mysqld.err" >&2
      tail -n 30 "$nd/mysqld.err" >&2 || true
      return 1
    fi
    sleep 0.5
  done
  echo "node $1 did not reach Synced (last state: ${s:-none}); see $nd/mysqld.err" >&2
  tail -n 30 "$nd/mysqld.err" >&2 || true
  return 1
}

stop_node() {   # asks node N to shut down, and kills it when it does not
  local pid; pid="$(node_pid "$1")"
  [ -n "$pid" ] || pid="$(cat "$(node_dir "$1")/launched.pid" 2>/dev/null || true)"
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.5; done
  kill -9 "$pid" 2>/dev/null || true
}

stop_all() {
  local n
  for n in 3 2 1; do stop_node "$n" & done
  wait
}

check_software() {
  [ -n "$MARIADBD" ] && [ -n "$INSTALL_DB" ] && [ -n "$CLIENT" ] || { echo "MariaDB server not installed" >&2; return 1; }
  [ -n "$PROVIDER" ] && [ -f "$PROVIDER" ] || { echo "Galera provider (libgalera_smm.so, package galera-4) not found" >&2; return 1; }
  command -v rsync >/dev/null || { echo "rsync not installed (needed for state transfer)" >&2; return 1; }
  if [ "$(id -u)" -eq 0 ]; then
    id "$RUN_AS" >/dev/null 2>&1 || { echo "no $RUN_AS system user to run the nodes as" >&2; return 1; }
    command -v runuser >/dev/null || { echo "runuser not installed" >&2; return 1; }
  fi
}

check_prerequisites() {
  check_software
  if [ "$(id -u)" -eq 0 ]; then
    # The nodes' folders must be reachable by that user.
    chmod 711 "$dir"
    runuser -u "$RUN_AS" -- test -x "$dir" ||
      { echo "$dir is not reachable by the $RUN_AS user; choose a folder outside private ones" >&2; return 1; }
  else
    chmod 700 "$dir"
  fi
}

check_node() {
  case "${1:-}" in 1|2|3) ;; *) usage ;; esac
  [ -f "$dir/ports" ] || { echo "no cluster in $dir" >&2; exit 1; }
}

if [ "$cmd" = available ]; then
  check_software
  exit 0
fi
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"

case "$cmd" in
start)
  if [ -f "$dir/ports" ] && [ "$(state 1)" = Synced ] && [ "$(state 2)" = Synced ] && [ "$(state 3)" = Synced ]; then
    head -n 3 "$dir/ports"; exit 0
  fi
  check_prerequisites
  stop_all
  rm -rf "$dir"/node1 "$dir"/node2 "$dir"/node3
  choose_ports
  # Whatever fails from here on, no node is left running.
  started=0
  trap '[ "$started" = 1 ] || stop_all' EXIT
  for n in "${NODES[@]}"; do prepare_node "$n"; done
  # Only the first node is initialised; the others receive its files by state transfer.
  nd1="$(node_dir 1)"
  "$INSTALL_DB" --defaults-file="$nd1/my.cnf" --user="$RUN_AS" --auth-root-authentication-method=socket \
    --auth-root-socket-user="$ADMIN_USER" --skip-test-db --wsrep-on=OFF > "$dir/install.log" 2>&1 ||
    { cat "$dir/install.log" >&2; false; }
  launch 1 --wsrep-new-cluster
  wait_synced 1
  for n in 2 3; do
    launch "$n"
    wait_synced "$n"
  done
  size="$(sql 1 "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME='WSREP_CLUSTER_SIZE'")"
  [ "$size" = 3 ] || { echo "cluster size is ${size:-unknown}, not 3" >&2; false; }
  started=1
  head -n 3 "$dir/ports"
  ;;
stop)
  stop_all
  ;;
start-node)
  check_node "${3:-}"
  alive "$3" && { wait_synced "$3"; exit 0; }
  launch "$3"
  wait_synced "$3"
  ;;
kill-node)
  check_node "${3:-}"
  pid="$(node_pid "$3")"
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  for _ in $(seq 1 40); do [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.25; done
  ;;
ports)
  head -n 3 "$dir/ports"
  ;;
*)
  usage
  ;;
esac
