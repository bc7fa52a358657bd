#!/usr/bin/env bash
# The CPU the client's window costs at idle (the start-up and level screens, no input) under a
# virtual X server, whose renderer asks for vsync that nothing honours. Prints the share of one
# core used over the measured seconds, and the frames it ran.
#   bench/client/idle_cpu.sh [path/to/popgrove] [seconds]    (needs Xvfb: apt-get install xvfb)
set -euo pipefail
client=${1:-build/bench/src/app/popgrove}
seconds=${2:-10}
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
cleanup() { kill "$client_pid" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$data"; }
client_pid=0
trap cleanup EXIT
sleep 1
DISPLAY=$display "$client" --offline --data-dir "$data" --log-level warn >/dev/null 2>&1 &
client_pid=$!
sleep 3  # start-up: the login and the first level
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$client_pid/stat"; }
before=$(cpu)
sleep "$seconds"
after=$(cpu)
kill -0 "$client_pid" 2>/dev/null || { echo "the client stopped early" >&2; exit 1; }
awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "idle window: %.1f%% of one core over %d s\n", 100 * (a - b) / t / s, s }'
