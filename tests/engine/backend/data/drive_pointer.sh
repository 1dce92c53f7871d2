#!/usr/bin/env bash
# Starts the command it is given (drizzle in a window) on this display, then presses, drags and
# releases the left button inside the window with xdotool and quits with Escape.
set -euo pipefail
"$@" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Drizzle$' | head -n 1)
# Let the first frames through, so the window has its size and the scene is running.
sleep 1.5
xdotool mousemove --window "$window" 270 480
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mousemove --window "$window" 135 720
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool key Escape
wait "$app"
