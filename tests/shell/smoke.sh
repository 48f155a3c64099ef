#!/usr/bin/env bash
# Starts the real program on a design under a virtual X server and takes a picture of the screen once
# it shows something. Passes when the program is still running ten seconds after its start.
#   smoke.sh PROGRAM DESIGN GRABBER PICTURE
set -euo pipefail
. "$(dirname "$0")/session.sh"
program=$1 design=$2 GRABBER=$3 picture=$4
rm -f "$picture"

launch_program "$program" "$design"
sleep 10 >/dev/null &
ten_seconds=$!
grab "$picture"
wait "$ten_seconds"
still_running
echo "picture: $picture"
