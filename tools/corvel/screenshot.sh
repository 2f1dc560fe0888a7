#!/usr/bin/env bash
# Takes a picture of corvel's window mid-fall: starts a virtual X server, runs the built
# program in a scratch copy of the run folder, grabs the screen after a moment and cuts the
# window out of it.
#
#   tools/corvel/screenshot.sh [OUTPUT.png] [SECONDS]
#
# OUTPUT defaults to docs/corvel.png; SECONDS (default 1.5) is how long the window runs before
# the picture. Frames come as fast as the machine draws them, so how far the cubes have fallen
# after SECONDS depends on the machine; with Mesa's software renderer on two cores, 1.5 s shows
# the clusters landing on the slab. Needs Xvfb, xwd and ImageMagick (scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
output=$(realpath -m "${1:-$root/docs/corvel.png}")
seconds=${2:-1.5}
program=$root/build/bin/corvel
[ -x "$program" ] || { echo "screenshot.sh: build corvel first ($program is missing)" >&2; exit 1; }

# corvel's window: where GLUT puts it on a screen without a window manager, and its size.
window_geometry=1024x768+100+100

scratch=$(mktemp -d)
xvfb_pid="" corvel_pid=""
cleanup() {
  [ -n "$corvel_pid" ] && kill "$corvel_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the descriptor given.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$display_fd" display_number || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display_number" LIBGL_ALWAYS_SOFTWARE=1

cp "$root/data/cube.obj" "$root/data/plane2.obj" "$scratch/"
(cd "$scratch" && exec "$program") >"$scratch/corvel.log" 2>&1 &
corvel_pid=$!
sleep "$seconds"
kill -0 "$corvel_pid" 2>/dev/null || { cat "$scratch/corvel.log" >&2; echo "screenshot.sh: corvel ended early" >&2; exit 1; }

mkdir -p "$(dirname "$output")"
xwd -root -silent | convert xwd:- -crop "$window_geometry" +repage "png:$output"
echo "wrote $output"
