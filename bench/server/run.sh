#!/usr/bin/env bash
# Load run of the game server on loopback, with a static-file server measured in the same run as the
# reference. Usage: bench/server/run.sh [CONNECTIONS] [SECONDS] [BUILD_DIR] [RATE] [FLOOD] [MIX]
# Builds popgrove-server and the load tool in BUILD_DIR (default build/bench, release), starts the
# server on SQLite in a temporary folder, runs the game mix, runs it again while FLOOD (default 20000;
# 0 skips it) idle connections come from another loopback address (127.0.0.2) and are reopened as the
# server closes them, then serves a small static file with nginx (when installed: `apt-get install
# nginx-light`; otherwise the reference is skipped) and reports the throughput ratio and the mix's p99
# with and without the flood. Closed loop by default; RATE (requests/s over all connections) paces
# the runs instead, latency counted from each request's scheduled time. MIX `addcoin` sends only
# add-coin requests (default `game`: the game's mix). Ports are picked free for each run, so runs side
# by side do not measure each other; failed requests are counted and the ratio is printed anyway.
# DB=postgresql://... runs the server on that database instead of SQLite (DB_POOL sets its pool).
# SERVERS=N starts N server processes on one database (PostgreSQL: give DB; several processes on one
# SQLite file take turns at its write lock) with the threads shared out, and spreads the connections
# over them. SEPARATE=1 gives each of them a SQLite file of its own instead: no player is shared,
# so it measures the most that spreading players over several writers and files could reach.
# SERVER_BIN runs another build of the server (e.g. the one before a change) against the same tool.
# SERVER_CPUS and LOAD_CPUS (taskset lists, e.g. 4-8 and 9-13) pin the servers (nginx too) and the
# load tool to separate cores; on a shared machine that keeps the two from measuring each other.
set -euo pipefail
cd "$(dirname "$0")/../.."
conns=${1:-1000}
secs=${2:-10}
build=${3:-build/bench}
rate=${4:-0}
flood=${5:-20000}
mix=${6:-game}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOPGROVE_BUILD_TESTS=OFF -DPOPGROVE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target popgrove-server popgrove-server-load -j "${JOBS:-$(nproc)}" >/dev/null
load="$build/bench/server/popgrove-server-load"
servers=${SERVERS:-1}
ports=($("$load" --free-ports $((2 * servers + 1))))
sport=${ports[$((2 * servers))]}
port=${ports[0]}; mport=${ports[1]}
ulimit -n 65536 2>/dev/null || true
tmp=$(mktemp -d); chmod 755 "$tmp"  # nginx workers run as another user
srvs=()
cleanup() {
  for p in "${srvs[@]}"; do kill -TERM "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  [ -f "$tmp/nginx.pid" ] && kill -TERM "$(cat "$tmp/nginx.pid")" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
threads=$(( $(nproc) / 2 )); [ "$threads" -ge 1 ] || threads=1
# A prefix, not a function: the server's $! must be the server itself (taskset runs it in its place).
pin() { [ -n "$1" ] && echo "taskset -c $1" || true; }
[ -n "${SERVER_CPUS:-}" ] && threads=$(taskset -c "$SERVER_CPUS" nproc)
[ -n "${LOAD_CPUS:-}" ] && lthreads=$(taskset -c "$LOAD_CPUS" nproc) || lthreads=$threads
sthreads=$(( threads / servers )); [ "$sthreads" -ge 1 ] || sthreads=1
storage=""
[ -n "${DB:-}" ] && storage="\"db\": \"$DB\", "
[ -n "${DB_POOL:-}" ] && storage="$storage\"dbPoolSize\": $DB_POOL, "
gameports=()
for i in $(seq 0 $((servers - 1))); do
  p=${ports[$((2 * i))]}; m=${ports[$((2 * i + 1))]}; gameports+=("$p")
  cat > "$tmp/bench$i.json" <<JSON
{ "listen": "127.0.0.1:$p", "metricsListen": "127.0.0.1:$m", "threads": $sthreads, "dataDir": "$tmp/data$([ -n "${SEPARATE:-}" ] && echo "$i")",
  $storage
  "aesKey": "e4c07b19f25ad863b1e0f74c29d5a6b8", "identityVerifier": "trusting",
  "gameDataConfig": {"totalOrderDay": 1000000},
  "credits": {"levelPassRefillMs": 0, "levelPassDayLimit": 0, "orderMinIntervalMs": 0, "videoRedpackDayLimit": 1000000,
              "videoRedpackAhead": 1000000} }
JSON
  $(pin "${SERVER_CPUS:-}") "${SERVER_BIN:-$build/server/popgrove-server}" serve --config "$tmp/bench$i.json" >"$tmp/server$i.log" 2>&1 &
  srvs+=($!)
  up=
  for _ in $(seq 50); do curl -sf http://127.0.0.1:$p/healthz >/dev/null && up=1 && break; sleep 0.1; done
  [ -n "$up" ] || { echo "server $i did not start:" >&2; tail -5 "$tmp/server$i.log" >&2; exit 1; }
done
portlist=$(IFS=,; echo "${gameports[*]}")
pace=$([ "$rate" = 0 ] && echo "closed loop" || echo "paced at $rate req/s")
backend=$([ -n "${DB:-}" ] && echo "PostgreSQL" || echo "SQLite, WAL, synced before each answer")
[ -z "${DB:-}" ] && [ -n "${SEPARATE:-}" ] && backend="$backend, a file per process"
echo "== popgrove-server ($backend), $servers process(es) of $sthreads threads, $conns connections, ${secs}s, $pace, mix $mix"
$(pin "${LOAD_CPUS:-}") "$load" --ports "$portlist" --connections "$conns" --seconds "$secs" --threads "$lthreads" --rate "$rate" --mix "$mix" | tee "$tmp/game.txt" || true
if [ "$flood" -gt 0 ]; then
  echo "== the same mix while $flood idle connections come from 127.0.0.2 (to the first server)"
  $(pin "${LOAD_CPUS:-}") "$load" --ports "$portlist" --connections "$conns" --seconds "$secs" --threads "$lthreads" --rate "$rate" --mix "$mix" --flood "$flood" | tee "$tmp/flood.txt" || true
  curl -s http://127.0.0.1:$mport/metrics | grep -E '^popgrove_connections' || true
  echo "server log lines about connections: $(cat "$tmp"/server*.log | grep -c '\[http\]' || true)"
fi
for p in "${srvs[@]}"; do kill -TERM "$p"; wait "$p" || true; done; srvs=()

if command -v nginx >/dev/null 2>&1 || [ -x /usr/sbin/nginx ]; then
  mkdir -p "$tmp/www"; chmod 755 "$tmp/www"
  printf '{"success":true,"data":{"time":1700000000000}}' > "$tmp/www/t.json"
  cat > "$tmp/nginx.conf" <<CONF
worker_processes $threads; pid $tmp/nginx.pid; error_log $tmp/nginx.err;
events { worker_connections 4096; }
http { access_log off; keepalive_requests 1000000;
  server { listen 127.0.0.1:$sport reuseport; root $tmp/www; } }
CONF
  $(pin "${SERVER_CPUS:-}") /usr/sbin/nginx -c "$tmp/nginx.conf"
  sleep 0.3
  echo "== nginx static file (reference), $threads workers, $conns connections, ${secs}s, $pace"
  $(pin "${LOAD_CPUS:-}") "$load" --port $sport --connections "$conns" --seconds "$secs" --threads "$lthreads" --rate "$rate" --static /t.json | tee "$tmp/static.txt" || true
  grep -E '\[(alert|crit|emerg|error)\]' "$tmp/nginx.err" 2>/dev/null | head -3 || true  # a reference that failed
  g=$(awk '/^TOTAL/{print $6}' "$tmp/game.txt"); s=$(awk '/^TOTAL/{print $6}' "$tmp/static.txt")
  fails() { awk '/^TOTAL/{print $8 + $11}' "$1"; }
  awk -v g="$g" -v s="$s" -v gf="$(fails "$tmp/game.txt")" -v sf="$(fails "$tmp/static.txt")" \
    'BEGIN { printf "ratio game/static: %.2f (failed requests: game %d, static %d)\n", (s > 0 ? g / s : 0), gf, sf }'
else
  echo "nginx not installed: static reference skipped (apt-get install nginx-light to include it)"
fi
if [ "$flood" -gt 0 ]; then
  awk '/^MIX/{print "mix p99 without the flood: " $6 " ms"}' "$tmp/game.txt"
  awk '/^MIX/{print "mix p99 with the flood:    " $6 " ms"}' "$tmp/flood.txt"
fi
