#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: its own folder, listening only on a Unix socket
# in that folder, no TCP, no system service.
#   scripts/pg-cluster.sh start DIR   -> prints the connection URL; fails when it cannot start
#   scripts/pg-cluster.sh stop DIR
set -euo pipefail
cmd=${1:?start|stop}; dir=${2:?folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL server programs not found" >&2; exit 1; }
# The server refuses to run as root: run it as the postgres user then.
as=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || { echo "no postgres user to run the server as" >&2; exit 1; }
  as=(runuser -u postgres --)
fi
case "$cmd" in
start)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  [ ${#as[@]} -eq 0 ] || chown postgres "$dir"
  "${as[@]}" "$bin/initdb" -D "$dir/data" -U qorvan --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=40" start >/dev/null \
    || { cat "$dir/server.log" >&2; exit 1; }
  echo "postgresql://qorvan@/postgres?host=$dir"
  ;;
stop)
  dir=$(cd "$dir" && pwd)
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
