#!/usr/bin/env bash
# Starts the real program on a design under a virtual X server, takes pictures of the screen while it
# runs and ends it. Passes when the program was still running when its time ran out and a picture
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
        # Grab the screen for as long as the program runs; the last picture that shows something is
        # kept, so a slow start only delays the first one.
        while kill -0 "$running" 2>/dev/null; do
            if "$3" "$4.part.png" 2>/dev/null; then
                mv "$4.part.png" "$4"
            fi
            sleep 0.5
        done
        rm -f "$4.part.png"
        status=0
        wait "$running" || status=$?
        [ -s "$4" ] || { echo "no picture taken"; exit 1; }
        [ "$status" -eq 124 ] || { echo "the program ended by itself with status $status"; exit 1; }
    ' smoke "$program" "$design" "$grabber" "$picture"
echo "picture: $picture"
