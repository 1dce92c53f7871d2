#!/usr/bin/env bash
# Starts the command it is given (drizzle in a window) in $WORK_DIR, taps the input field that fills
# the window, types "Hi 5x", takes one letter back, submits with Return (which closes the field)
# and quits with Escape.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/start_window.sh"
xdotool mousemove --window "$window" 270 480 click 1
sleep 0.5
xdotool type --window "$window" --delay 80 'Hi 5x'
sleep 0.3
xdotool key --window "$window" BackSpace
sleep 0.3
xdotool key --window "$window" Return
sleep 0.5
xdotool key --window "$window" Escape
wait "$app"
