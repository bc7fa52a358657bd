#!/usr/bin/env bash
# Builds Popgrove (release), starts the game server on loopback with SQLite, and runs the game.
# Extra arguments go to the client (e.g. --headless, --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export CCACHE_BASEDIR="$PWD"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null

data="${POPGROVE_PLAY_DIR:-$HOME/.local/share/popgrove-play}"
mkdir -p "$data/server"
server=build/release/server/popgrove-server
server_pid=""
if [ -x "$server" ]; then
  port="${POPGROVE_PORT:-8080}"
  "$server" serve --dev --listen "127.0.0.1:$port" --data "$data/server" >"$data/server.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  export POPGROVE_SERVER_URL="http://127.0.0.1:$port"
  # The development server's request key, identity key and reward secret (server/config/dev.json);
  # a release client has none built in.
  dev_setting() { sed -n "s/.*\"$1\"[^\"]*\"\([^\"]*\)\".*/\1/p" server/config/dev.json | head -n 1; }
  export POPGROVE_AES_KEY="${POPGROVE_AES_KEY:-$(dev_setting aesKey)}"
  export POPGROVE_DEV_IDENTITY_KEY="${POPGROVE_DEV_IDENTITY_KEY:-$(dev_setting devIdentityKey)}"
  export POPGROVE_REWARD_SECRET="${POPGROVE_REWARD_SECRET:-$(dev_setting rewardCallbackSecret)}"
  echo "Game server on $POPGROVE_SERVER_URL (log: $data/server.log)"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Nobody can tap: a short automation script agrees to the privacy terms, skips the real-name
  # check (on the first start), taps the login button and plays on for 5 s of game time.
  echo "No display: playing headless through the title screen."
  printf '%s\n' '{"cmd":"advance","seconds":0.1}' \
    '{"cmd":"click","view":"PrivateView","field":"btn_ok"}' '{"cmd":"click","view":"IDView","field":"btn_skip"}' \
    '{"cmd":"click","view":"ChenMiView","field":"btn_ok"}' '{"cmd":"advance","seconds":0.6}' '{"cmd":"login.tap"}' \
    '{"cmd":"login.until","states":["gone","manual"],"seconds":20}' '{"cmd":"advance","seconds":5}' \
    '{"cmd":"login.state"}' '{"cmd":"views"}' |
    build/release/src/app/popgrove --data-dir "$data/client" --headless --automation --online "$@" | tail -n 2
  exit 0
fi
build/release/src/app/popgrove --data-dir "$data/client" "$@"
