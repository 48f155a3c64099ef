#!/usr/bin/env bash
# Starts the real program on a design under a virtual X server and works it from the keyboard as a
# user would: the Options page, the Documentation page under Browse, then the About box. A picture
# of the screen is taken of each; each must differ from the one before, and the program must still
# run at the end.
#   visit.sh PROGRAM DESIGN GRABBER FOLDER
set -euo pipefail
program=$1
design=$2
grabber=$3
folder=$4
mkdir -p "$folder"
rm -f "$folder"/visit-*.png
export QT_QPA_PLATFORM=xcb

xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    bash -c '
        set -euo pipefail
        program=$1 design=$2 grabber=$3 folder=$4
        "$program" "$design" &
        running=$!
        trap "kill $running 2>/dev/null || true" EXIT

        # Waits until the screen shows something other than the picture before, and keeps it.
        grab() {
            local name=$1 previous=${2:-}
            for _ in $(seq 100); do
                if "$grabber" "$folder/$name.part.png" 2>/dev/null &&
                    { [ -z "$previous" ] || ! cmp -s "$folder/$name.part.png" "$folder/$previous.png"; }; then
                    mv "$folder/$name.part.png" "$folder/$name.png"
                    return 0
                fi
                sleep 0.1
            done
            echo "the screen did not change for $name"
            exit 1
        }

        window=$(timeout 20 xdotool search --sync --onlyvisible --name "Korvandel" | head -n 1)
        xdotool windowfocus --sync "$window"
        sleep 0.5
        grab visit-start
        # The tree has the focus: its last node is Options; Browse above it opens to show Textual.
        xdotool key End
        grab visit-options visit-start
        xdotool key Up Right Down
        grab visit-textual visit-options
        xdotool key alt+a
        timeout 10 xdotool search --sync --onlyvisible --name "About Korvandel" >/dev/null
        grab visit-about visit-textual
        xdotool key Escape
        sleep 0.3
        kill -0 "$running" || { echo "the program ended by itself"; exit 1; }
    ' visit "$program" "$design" "$grabber" "$folder"
echo "pictures: $folder/visit-{start,options,textual,about}.png"
