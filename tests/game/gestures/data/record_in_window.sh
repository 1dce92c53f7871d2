#!/usr/bin/env bash
# Starts the command it is given (drizzle in a window, the scene "Gestures") in $WORK_DIR, draws a
# circle on the board with the mouse, names it "loop" in the field (Return records it), clicks
# Save and quits with Escape. The window is 540 x 960, half the canvas.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../engine/backend/data/start_window.sh"
xdotool mousemove --window "$window" 270 330 mousedown 1
for step in $(seq 1 36); do
  read -r x y < <(awk -v s="$step" 'BEGIN { a = 1.5708 + s * 6.2832 / 34; printf "%d %d\n", 270 + 150 * cos(a), 480 - 150 * sin(a) }')
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$window" 190 882 click 1
sleep 0.5
xdotool type --window "$window" --delay 80 'loop'
xdotool key --window "$window" Return
sleep 0.5
xdotool mousemove --window "$window" 445 882 click 1
sleep 0.5
xdotool key --window "$window" Escape
wait "$app"
