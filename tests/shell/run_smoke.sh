#!/usr/bin/env bash
# Starts the real program on a design under a virtual X server, selects the "Run" node of the tree
# with the keyboard, starts the program on the Run page and takes a picture of the screen. Passes
# when the program is still running at the end and each step changed the screen.
#   run_smoke.sh PROGRAM DESIGN GRABBER PICTURE
set -euo pipefail
. "$(dirname "$0")/session.sh"
program=$1 design=$2 GRABBER=$3 picture=$4
rm -f "$picture"

start_program "$program" "$design"
grab "$picture.start.png"
# The tree has the focus: its last node is "Options", above it "Browse", then "Run".
xdotool key --delay 100 End Up Up
grab "$picture.page.png" "$picture.start.png"
xdotool key alt+r
# Long enough for the program to run a while and its picture to change.
sleep 1
grab "$picture" "$picture.page.png"
rm -f "$picture.start.png" "$picture.page.png"
still_running
echo "picture: $picture"
