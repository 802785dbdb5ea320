#!/usr/bin/env bash
# A private PostgreSQL server for the tests and the server demo: its data folder, its
# Unix socket and its log live under build/pg, it listens on no TCP port, and it runs
# as an unprivileged user when started by root. Nothing outside build/ changes.
#
#   scripts/pgserver.sh start   # a fresh server: the template database the tests copy
#                               # (schema and server functions, no rows) and the demo
#                               # database qxdemo with build/bin/QXDEMO-SERVER.INI
#   scripts/pgserver.sh start --without-demo   # the same without the demo database
#   scripts/pgserver.sh demo    # makes the demo database on the running server
#   scripts/pgserver.sh stop    # stops the server this build folder started and removes
#                               # build/bin/QXDEMO-SERVER.INI, which would point at it
#   scripts/pgserver.sh status
#
# Its databases order texts by the Portuguese collation of ICU ("pt-BR"), as Brazilian
# servers are usually made, so that every test on it shows the program's answers do not
# depend on the server's collation (the tables it makes compare texts byte by byte).
#
# It trusts every role on its socket but one, qx_password, which must give its password
# ("qx-password"): the tests of a password the server refuses sign in with it.
#
# The connect string of a database on it:
#   Driver={PostgreSQL Unicode};Servername=<build>/pg/run;Port=5432;Database=<name>;Username=qx
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QX_BUILD_DIR:-$here/build}"
build="$(mkdir -p "$build" && cd "$build" && pwd)"
base="$build/pg"
data="$base/data"
run="$base/run"
log="$base/server.log"
# The connection file of the server's demo, which the sign-in window lists.
demo_ini="$build/bin/QXDEMO-SERVER.INI"
# The ODBC drivers as the build registers them (CMake writes build/odbc/odbcinst.ini):
# the machine's registration may keep the PostgreSQL driver's log on, a file in /tmp
# for every process that connects.
[ ! -f "$build/odbc/odbcinst.ini" ] || export ODBCSYSINI="$build/odbc"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$bin/pg_ctl" ] || { echo "pgserver: PostgreSQL is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

# A Unix socket path holds at most 107 bytes.
if [ ${#run} -gt 90 ]; then
  echo "pgserver: the build folder's path is too long for a Unix socket: $run" >&2
  exit 1
fi

# The server refuses to run as root: as root it runs as the user "postgres" that
# Debian's package creates, or else "nobody".
owner=""
if [ "$(id -u)" -eq 0 ]; then
  if id postgres >/dev/null 2>&1; then owner=postgres; else owner=nobody; fi
fi
as_owner() {
  if [ -n "$owner" ]; then runuser -u "$owner" -- "$@"; else "$@"; fi
}

psql_admin() {
  "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$run" -U qx -d postgres "$@"
}

running() {
  [ -f "$data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1
}

stop_server() {
  # The demo's connection file names this server: with the server stopped (or started
  # afresh, without its demo) the sign-in window would offer a connection that fails.
  rm -f "$demo_ini"
  if running; then
    as_owner "$bin/pg_ctl" -D "$data" -m fast -w -t 30 stop >/dev/null
  fi
}

start_server() {
  stop_server
  # A fresh cluster on every start: nothing a crashed run left behind survives.
  rm -rf "$base"
  mkdir -p "$data" "$run"
  [ -z "$owner" ] || chown -R "$owner" "$base"
  chmod 700 "$data"
  if ! as_owner test -w "$data" -a -w "$run"; then
    echo "pgserver: the user $owner cannot reach $base (a folder above it is closed to others)" >&2
    exit 1
  fi
  as_owner "$bin/initdb" -D "$data" -U qx --auth=trust -E UTF8 --locale=C --locale-provider=icu --icu-locale=pt-BR \
    -N >"$base/initdb.log" 2>&1 ||
    { cat "$base/initdb.log" >&2; exit 1; }
  # A throwaway server: durability settings off make its many small databases quick.
  cat >>"$data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$run'
port = 5432
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 128MB
max_locks_per_transaction = 512
log_min_messages = warning
log_min_error_statement = panic
EOF
  # One role signs in only with its password, so that the tests can meet a password the
  # server refuses; its rule comes first, and every other role stays trusted on the
  # socket as initdb made it. The file is rewritten in place, keeping its owner.
  local hba
  hba="$(cat "$data/pg_hba.conf")"
  printf 'local all %s scram-sha-256\n%s\n' "$password_role" "$hba" >"$data/pg_hba.conf"
  as_owner "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 start >/dev/null ||
    { cat "$log" >&2; exit 1; }
  psql_admin -c "CREATE ROLE $password_role LOGIN PASSWORD '$password_role_password'"
}

# The role that must give its password (tests/support/TestServer.h names it too).
password_role=qx_password
password_role_password=qx-password
cs="Driver={PostgreSQL Unicode};Servername=$run;Port=5432;Username=qx;Database="
settings=";ConnSettings={SET search_path=qx,pg_catalog,public;SET lock_timeout=3000}"

create_template() {
  psql_admin -c "CREATE DATABASE qx_template"
  "$build/bin/qxdemo" --connect "${cs}qx_template${settings}" --schema-only >/dev/null
  # The tests copy the template; a template takes no connections of its own.
  psql_admin -c "ALTER DATABASE qx_template WITH IS_TEMPLATE true ALLOW_CONNECTIONS false"
}

create_demo() {
  psql_admin -c "DROP DATABASE IF EXISTS qxdemo WITH (FORCE)" -c "CREATE DATABASE qxdemo"
  # The same rows as the embedded demo: copied from its file when there is one.
  local from=()
  [ ! -f "$build/demo/qxdemo.db" ] || from=(--from "$build/demo/qxdemo.db")
  if ! "$build/bin/qxdemo" --connect "${cs}qxdemo${settings}" "${from[@]}" --ini "$demo_ini"; then
    # The tests do not need it; say so loudly and go on.
    echo "pgserver: WARNING: the demo could not be made on the server (see above)" >&2
  fi
}

case "${1:-}" in
  start)
    [ -x "$build/bin/qxdemo" ] || { echo "pgserver: build the project first ($build/bin/qxdemo)" >&2; exit 1; }
    case "${2:-}" in
      ""|--without-demo) ;;
      *) echo "usage: $0 start [--without-demo]" >&2; exit 2 ;;
    esac
    start_server
    create_template
    [ "${2:-}" = --without-demo ] || create_demo
    echo "pgserver: running on $run (data $data)"
    ;;
  demo)
    running || { echo "pgserver: not running (scripts/pgserver.sh start starts it)" >&2; exit 1; }
    create_demo
    ;;
  stop)
    stop_server
    ;;
  status)
    if running; then echo "pgserver: running on $run"; else echo "pgserver: not running"; exit 3; fi
    ;;
  *)
    echo "usage: $0 start [--without-demo]|demo|stop|status" >&2
    exit 2
    ;;
esac
