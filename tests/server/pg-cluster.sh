#!/usr/bin/env bash
# The PostgreSQL cluster that every server test case shares under ctest (a fixture: started before
# the first case, stopped after the last). Each case creates its own databases in it.
#   pg-cluster.sh start STATE   initdb + start on a free loopback port; STATE gets the base URL and folder
#   pg-cluster.sh stop STATE    stops it and removes its folder
# A test program run without ctest starts a cluster of its own (tests/server/Harness.cpp).
set -euo pipefail
cmd=${1:?start or stop}
state=${2:?state file}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
as=()
[ "$(id -u)" = 0 ] && as=(runuser -u postgres --)

stop_cluster() {
  [ -f "$state" ] || return 0
  local dir
  dir=$(sed -n 2p "$state")
  if [ -n "$dir" ] && [ -d "$dir/data" ]; then
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  [ -n "$dir" ] && rm -rf "$dir"
  rm -f "$state"
}

case $cmd in
  stop) stop_cluster ;;
  start)
    stop_cluster  # one left behind by an interrupted run
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
      echo "PostgreSQL server binaries not found under /usr/lib/postgresql/*/bin (install the postgresql package)" >&2
      exit 1
    fi
    dir=$(mktemp -d /tmp/popgrove-pg-shared-XXXXXX)
    [ ${#as[@]} -gt 0 ] && chown postgres: "$dir"
    "${as[@]}" "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 >"$dir/initdb.log" 2>&1 ||
      { echo "initdb failed, see $dir/initdb.log" >&2; exit 1; }
    # A throwaway cluster: durability of its own files does not matter, only the transactions' rules.
    for _ in $(seq 20); do
      port=$(( 20000 + RANDOM % 40000 ))
      opts="-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=500 -c fsync=off -c full_page_writes=off"
      if "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -o "$opts" -l "$dir/server.log" -w start >/dev/null 2>&1; then
        printf 'postgresql://postgres@127.0.0.1:%s/\n%s\n' "$port" "$dir" >"$state"
        exit 0
      fi
    done
    echo "pg_ctl start failed, see $dir/server.log" >&2
    exit 1
    ;;
  *) echo "usage: $0 start|stop STATE" >&2; exit 2 ;;
esac
