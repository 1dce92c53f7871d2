#!/usr/bin/env bash
# Starts the command it is given (drizzle in a window) on this display, in the folder $WORK_DIR,
# then with xdotool: presses, drags and releases the left button inside the window; resizes the
# window to 360 x 640 and clicks in it; moves the keyboard focus away and back; shows the
# statistics (F3) and takes a screenshot (F12); quits with Escape.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/start_window.sh"
root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
xdotool mousemove --window "$window" 270 480
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mousemove --window "$window" 135 720
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool windowsize "$window" 360 640
sleep 0.5
xdotool mousemove --window "$window" 90 160 click 1
sleep 0.3
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool windowfocus "$root"
sleep 0.3
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key F3
sleep 0.3
xdotool key F12
sleep 0.5
xdotool key Escape
wait "$app"
