#!/usr/bin/env bash
# Starts the real program on a design under a virtual X server, selects the "Run" node of the tree
# with the keyboard, starts the program on the Run page and takes a picture of the screen. Passes
# when the program is still running at the end and the picture shows something.
#   run_smoke.sh PROGRAM DESIGN GRABBER PICTURE
set -euo pipefail
program=$1
design=$2
grabber=$3
picture=$4
rm -f "$picture"
export QT_QPA_PLATFORM=xcb

xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    bash -c '
        "$1" "$2" &
        running=$!
        trap "kill $running 2>/dev/null || true" EXIT
        window=$(timeout 10 xdotool search --sync --onlyvisible --name "Korvandel" | head -n 1)
        [ -n "$window" ] || { echo "no window"; exit 1; }
        xdotool windowfocus --sync "$window"
        # The tree has the focus: its last node is "Options", above it "Browse", then "Run".
        xdotool key --delay 100 End Up Up
        sleep 1
        xdotool key alt+r
        sleep 1
        "$3" "$4" || { echo "no picture taken"; exit 1; }
        kill -0 "$running" 2>/dev/null || { echo "the program ended by itself"; exit 1; }
    ' run_smoke "$program" "$design" "$grabber" "$picture"
echo "picture: $picture"
