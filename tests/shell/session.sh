# Sourced by the scripts that run the real program as a user would. It runs the sourcing script again
# inside a virtual X server, in a scratch home that is removed afterwards (HOME and the XDG folders
# point into it, so that the program neither reads nor writes the settings of whoever started the
# script), then gives it what every such run needs:
#   launch_program PROGRAM DESIGN  starts the program; it ends with the script
#   start_program PROGRAM DESIGN   launch_program, then waits for the program's window and gives that
#                                  the focus, for a script that works the program from the keyboard
#   grab PICTURE [PREVIOUS]        waits until the screen shows something other than the picture
#                                  PREVIOUS and keeps it as PICTURE
#   still_running                  fails when the program has ended by itself
# GRABBER names the program that takes a picture of the screen.

if [ -z "${KV_VIRTUAL_DISPLAY:-}" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
    export XDG_DATA_HOME=$HOME/.local/share XDG_STATE_HOME=$HOME/.local/state
    mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
    export KV_VIRTUAL_DISPLAY=1 QT_QPA_PLATFORM=xcb
    status=0
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash "$0" "$@" || status=$?
    exit "$status"
fi

launch_program() {
    "$1" "$2" &
    running=$!
    trap 'kill "$running" 2>/dev/null || true' EXIT
}

start_program() {
    launch_program "$1" "$2"
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "Korvandel" | head -n 1)
    [ -n "$window" ] || { echo "no window"; exit 1; }
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

grab() {
    local picture=$1 previous=${2:-}
    for _ in $(seq 100); do
        if "$GRABBER" "$picture.part.png" 2>/dev/null &&
            { [ -z "$previous" ] || ! cmp -s "$picture.part.png" "$previous"; }; then
            mv "$picture.part.png" "$picture"
            return 0
        fi
        sleep 0.1
    done
    rm -f "$picture.part.png"
    echo "the screen did not change for $picture"
    exit 1
}

still_running() {
    kill -0 "$running" 2>/dev/null || { echo "the program ended by itself"; exit 1; }
}
