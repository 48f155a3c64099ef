#!/usr/bin/env bash
# Starts the real program on a design under a virtual X server, takes a picture of the screen while it
# runs and ends it. Passes when the program was still running when its time ran out and the picture
# shows something.
#   smoke.sh PROGRAM DESIGN GRABBER PICTURE
set -euo pipefail
program=$1
design=$2
grabber=$3
picture=$4
rm -f "$picture"
export QT_QPA_PLATFORM=xcb

xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    bash -c '
        timeout 10 "$1" "$2" &
        running=$!
        # Wait until the window shows, then give it a moment to finish drawing.
        for attempt in $(seq 1 12); do
            sleep 0.5
            if "$3" "$4" 2>/dev/null; then
                sleep 1
                "$3" "$4"
                break
            fi
        done
        status=0
        wait "$running" || status=$?
        [ -s "$4" ] || { echo "no picture taken"; exit 1; }
        [ "$status" -eq 124 ] || { echo "the program ended by itself with status $status"; exit 1; }
    ' smoke "$program" "$design" "$grabber" "$picture"
echo "picture: $picture"
