#!/usr/bin/env bash
# Starts the real program on a design under a virtual X server and works it from the keyboard as a
# user would: the Options page, the Documentation page under Browse, then the About box. A picture
# of the screen is taken of each; each must differ from the one before, and the program must still
# run at the end.
#   visit.sh PROGRAM DESIGN GRABBER FOLDER
set -euo pipefail
. "$(dirname "$0")/session.sh"
program=$1 design=$2 GRABBER=$3 folder=$4
mkdir -p "$folder"
rm -f "$folder"/visit-*.png

start_program "$program" "$design"
grab "$folder/visit-start.png"
# The tree has the focus: its last node is Options; Browse above it opens to show Textual.
xdotool key End
grab "$folder/visit-options.png" "$folder/visit-start.png"
xdotool key Up Right Down
grab "$folder/visit-textual.png" "$folder/visit-options.png"
xdotool key alt+a
timeout 10 xdotool search --sync --onlyvisible --name "About Korvandel" >/dev/null
grab "$folder/visit-about.png" "$folder/visit-textual.png"
xdotool key Escape
sleep 0.3
still_running
echo "pictures: $folder/visit-{start,options,textual,about}.png"
