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
  local server
  for server in pipewire wireplumber pipewire-pulse; do
    XDG_STATE_HOME="$dir/state" XDG_CONFIG_HOME="$dir/config" "$server" >"$dir/$server.log" 2>&1 &
    pids+=($!)
  done
  # The null sink can be made once the pulse side answers and wireplumber has set up the graph.
  local deadline=$((SECONDS + 20))
  # (pactl waits for ever on a server that accepts and never answers: each call is given 5 s.)
  until timeout 5 pactl info 2>/dev/null | grep -q '^Default Sink: '; do
    ((SECONDS < deadline)) || { echo "PipeWire did not start: $(tail -3 "$dir"/*.log)" >&2; return 1; }
    sleep 0.1
  done
  timeout 5 pactl load-module module-null-sink "sink_name=$SOUND_SINK" >/dev/null &&
    timeout 5 pactl set-default-sink "$SOUND_SINK" || { echo "cannot make the null sink" >&2; return 1; }
  export PULSE_SINK=$SOUND_SINK
}
