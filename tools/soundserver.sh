#!/usr/bin/env bash
# A private PulseAudio server with a null sink ("null"), for the tests and
# the benchmark, so that they hear what a desktop hears.
#   soundserver.sh start DIR      starts it with DIR as its runtime folder and
#                                 returns once it answers
#   soundserver.sh stop DIR       ends it and removes DIR
#   soundserver.sh run CMD ARGS   runs CMD with a server of its own and ends
#                                 the server after it; exits as CMD did
# Clients reach it with XDG_RUNTIME_DIR=DIR or PULSE_SERVER=unix:DIR/pulse/native;
# `parec -d null.monitor` records what reached the sink. Works as root too; a
# server left over from an earlier run in DIR is ended first.
set -euo pipefail
action=${1:?start, stop or run}
shift
if [ "$action" = run ]; then
  [ $# -gt 0 ] || { echo "soundserver.sh run: no command" >&2; exit 2; }
  dir=$(mktemp -d "${TMPDIR:-/tmp}/wordmill-sound.XXXXXX")
else
  dir=${1:?the folder of the server}
fi
pidfile=$dir/server.pid
socket=$dir/pulse/native

stop_server() {
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  # Only our server: the number may have gone to another process since.
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = pulseaudio ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$pidfile"
}

start_server() {
  command -v pulseaudio >/dev/null && command -v pactl >/dev/null || {
    echo "soundserver.sh: pulseaudio and pactl are missing (scripts/setup.sh installs them)" >&2
    exit 1
  }
  stop_server
  rm -rf "$dir"
  mkdir -p -m 700 "$dir"
  # Its own home and runtime folder: nothing of the user's is read or written.
  # Its output goes to a file, so that CTest does not wait for it to end.
  HOME=$dir XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config setsid pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --disallow-exit --realtime=no --high-priority=no \
    -L "module-null-sink sink_name=null" -L "module-native-protocol-unix auth-anonymous=1" \
    </dev/null >"$dir/server.log" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 100); do
    if pactl --server="unix:$socket" info >/dev/null 2>&1; then
      echo "sound server $(cat "$pidfile") at unix:$socket"
      return 0
    fi
    sleep 0.1
  done
  echo "soundserver.sh: the server did not answer within 10 s:" >&2
  cat "$dir/server.log" >&2
  stop_server
  exit 1
}

case $action in
  start) start_server ;;
  stop) stop_server; rm -rf "$dir" ;;
  run)
    start_server >/dev/null
    trap 'stop_server; rm -rf "$dir"' EXIT
    status=0
    XDG_RUNTIME_DIR=$dir PULSE_SERVER=unix:$socket "$@" || status=$?
    exit $status
    ;;
  *) echo "soundserver.sh: start, stop or run, not $action" >&2; exit 2 ;;
esac
