# Sourced by the window scripts: starts the command they were given (drizzle in a window) in
# $WORK_DIR, sets $app to its process and $window to its window, and lets the first frames
# through so the window has its size and the scene is running.
cd "${WORK_DIR:-.}"
"$@" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Drizzle$' | head -n 1)
sleep 1.5
