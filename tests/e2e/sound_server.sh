# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# A private PipeWire sound server with a null sink whose monitor can be recorded. Sourced by the sound
# server test and by scripts/bench; needs pipewire, wireplumber, pipewire-pulse, pulseaudio-utils and
# a D-Bus session daemon.

SOUND_SINK=zorvane_sink # the null sink every client plays to; its monitor is "$SOUND_SINK.monitor"

# Starts a D-Bus session bus, pipewire, wireplumber and pipewire-pulse with their runtime, state and
# configuration in DIR (made here), then a null sink made the default. Exports XDG_RUNTIME_DIR,
# DBUS_SESSION_BUS_ADDRESS and PULSE_SINK for the clients started afterwards, and adds each server's
# process id to the array named PIDS as it starts (the caller ends them). Returns 1 with a message on
# stderr when the server does not come up within 20 s.
#   start_sound_server DIR PIDS
start_sound_server() {
  local dir=$1 fifo="$1/bus-address" address
  local -n pids=$2
  mkdir -p "$dir/state" "$dir/config"
  mkdir -m 700 "$dir/runtime"
  export XDG_RUNTIME_DIR="$dir/runtime"
  mkfifo "$fifo"
  dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=3 3>"$fifo" \
    2>"$dir/dbus-daemon.log" &
  pids+=($!)
  read -r -t 20 address <"$fifo" ||
    { echo "the D-Bus session daemon did not start: $(tail -3 "$dir/dbus-daemon.log")" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS=$address
  # Each server is started once the one before has its socket: wireplumber and pipewire-pulse give up
  # at once without pipewire's, and pipewire-pulse fails when a client (pactl) makes the folder of its
  # own socket first.
  local deadline=$((SECONDS + 20)) server socket
  for server in pipewire:pipewire-0 wireplumber: pipewire-pulse:pulse/native; do
    socket=${server#*:} server=${server%%:*}
    XDG_STATE_HOME="$dir/state" XDG_CONFIG_HOME="$dir/config" "$server" >"$dir/$server.log" 2>&1 &
    pids+=($!)
    until [[ -z "$socket" || -S "$XDG_RUNTIME_DIR/$socket" ]]; do
      ((SECONDS < deadline)) || { echo "$server did not start: $(tail -n 3 "$dir/$server.log")" >&2; return 1; }
      sleep 0.05
    done
  done
  # The null sink can be made once the pulse side answers and wireplumber has set up the graph.
  # (pactl waits for ever on a server that accepts and never answers: each call is given 5 s.)
  until timeout 5 pactl info 2>/dev/null | grep -q '^Default Sink: ' &&
    timeout 5 pactl load-module module-null-sink "sink_name=$SOUND_SINK" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || { echo "PipeWire did not start: $(tail -n 3 "$dir"/*.log)" >&2; return 1; }
    sleep 0.1
  done
  timeout 5 pactl set-default-sink "$SOUND_SINK" || { echo "cannot make the null sink the default" >&2; return 1; }
  export PULSE_SINK=$SOUND_SINK
}
