#!/usr/bin/env bash
# A private PostgreSQL 15 server for the tests, in a directory of its own.
#
#   pg-server.sh start DIR   creates a cluster in DIR, starts it on a free loopback port with TLS
#                            and prints the URL for KELVORA_TEST_PG (trust on 127.0.0.1)
#   pg-server.sh stop DIR    stops the server started in DIR (DIR itself is left for the caller)
#   pg-server.sh restart DIR stops the server in DIR if it runs and starts it again on its port
#                            (tests of a dropped connection)
#
# The roles are those of a firm's server (README, "A shared PostgreSQL database"), no superuser
# among them: kelvora_owner (no login) owns the test databases, kelvora_admin (the URL's role) may
# create databases and act as kelvora_owner, kelvora_user (no login) gets the workstations' rights
# from kelvora-admin init, and kelvora_kasir, a member of kelvora_user, is the role the program's
# tests log in with. DIR/root.crt is the server's own certificate, to check it with
# sslmode=verify-full (sslrootcert=DIR/root.crt).
#
# initdb refuses to run as root, so under root the server runs as the system user kelvora-test
# (created on first use) and DIR is handed over to it.
set -euo pipefail

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
SERVER_USER=kelvora-test

die() { echo "pg-server: $*" >&2; exit 1; }

server_user() {
  if [[ $(id -u) -eq 0 ]]; then echo "$SERVER_USER"; else id -un; fi
}

# Runs a PostgreSQL program as the server's user.
as_server_user() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u "$SERVER_USER" -- "$@"
  else
    "$@"
  fi
}

ensure_server_user() {
  [[ $(id -u) -eq 0 ]] || return 0
  id -u "$SERVER_USER" >/dev/null 2>&1 && return 0
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$SERVER_USER"
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

random_free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" || { echo "$port"; return; }
  done
}

init_cluster() {
  local dir=$1 locale_opt=(--no-locale)
  locale -a 2>/dev/null | grep -qix 'c.utf-\?8' && locale_opt=(--locale=C.UTF-8)
  as_server_user "$PG_BIN/initdb" -D "$dir/data" -U postgres -E UTF8 "${locale_opt[@]}" \
    --auth=trust >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; die "initdb failed"; }
  # Only the loopback address and the private socket directory; no other host may connect.
  as_server_user tee "$dir/data/pg_hba.conf" >/dev/null <<HBA
local all all              trust
host  all all 127.0.0.1/32 trust
HBA
  as_server_user tee -a "$dir/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
CONF
  make_certificate "$dir"
  # The cluster is thrown away after the run, so for tests it skips flushing to disk: they create
  # and drop databases often, and a flush each time would cost most of a second. Benchmarks set
  # KELVORA_PG_DURABLE=1 to keep the server's default durability.
  [[ ${KELVORA_PG_DURABLE:-0} == 1 ]] || as_server_user tee -a "$dir/data/postgresql.conf" >/dev/null <<CONF
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
}

# A self-signed certificate for 127.0.0.1: the server's and, for the client, its root.
make_certificate() {
  local dir=$1
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
    -keyout "$dir/server.key" -out "$dir/root.crt" >"$dir/openssl.log" 2>&1 \
    || { cat "$dir/openssl.log" >&2; die "openssl could not make the server's certificate"; }
  chown "$(server_user)" "$dir/server.key" "$dir/root.crt"
  chmod 600 "$dir/server.key"
  chmod 644 "$dir/root.crt"
  as_server_user tee -a "$dir/data/postgresql.conf" >/dev/null <<CONF
ssl = on
ssl_cert_file = '$dir/root.crt'
ssl_key_file = '$dir/server.key'
CONF
}

create_roles() {
  local port=$1
  "$PG_BIN/psql" -q -X -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres -d postgres >/dev/null <<SQL
CREATE ROLE kelvora_owner NOLOGIN;
CREATE ROLE kelvora_user NOLOGIN;
CREATE ROLE kelvora_admin LOGIN CREATEDB IN ROLE kelvora_owner, pg_signal_backend;
CREATE ROLE kelvora_kasir LOGIN IN ROLE kelvora_user;
SQL
}

# Another program may take the port between the check and the start, so a failed start tries again.
start_server() {
  local dir=$1 port attempt
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$(random_free_port)
    if as_server_user "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
         -o "-p $port" start >/dev/null; then
      echo "$port" >"$dir/port"
      return
    fi
  done
  cat "$dir/server.log" >&2 || true
  die "the server did not start"
}

wait_until_ready() {
  local port=$1 i
  for i in $(seq 1 120); do
    "$PG_BIN/pg_isready" -q -h 127.0.0.1 -p "$port" && return
    sleep 0.5
  done
  die "the server on port $port does not answer"
}

start() {
  local dir=$1
  [[ -x $PG_BIN/initdb ]] || die "PostgreSQL 15 is not installed ($PG_BIN/initdb missing; apt-get install postgresql)"
  mkdir -p "$dir"
  [[ -z $(ls -A "$dir") ]] || die "$dir is not empty"
  ensure_server_user
  chown "$(server_user)" "$dir"
  chmod 700 "$dir"
  init_cluster "$dir"
  start_server "$dir"
  local port
  port=$(cat "$dir/port")
  wait_until_ready "$port"
  create_roles "$port"
  echo "postgresql://kelvora_admin@127.0.0.1:$port/postgres"
}

stop() {
  local dir=$1
  [[ -f $dir/data/postmaster.pid ]] || return 0
  as_server_user "$PG_BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
}

restart() {
  local dir=$1 port
  [[ -f $dir/port ]] || die "no server was started in $dir"
  port=$(cat "$dir/port")
  stop "$dir"
  as_server_user "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "-p $port" start >/dev/null \
    || { tail -n 20 "$dir/server.log" >&2; die "the server did not start again on port $port"; }
  wait_until_ready "$port"
}

case ${1:-} in
  start) [[ $# -eq 2 ]] || die "usage: $0 start DIR"; start "$2" ;;
  stop)  [[ $# -eq 2 ]] || die "usage: $0 stop DIR"; stop "$2" ;;
  restart) [[ $# -eq 2 ]] || die "usage: $0 restart DIR"; restart "$2" ;;
  *) die "usage: $0 start|stop|restart DIR" ;;
esac
