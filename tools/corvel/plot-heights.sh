#!/usr/bin/env bash
# Plots every cube's height over simulated time from corvel-headless --every, with the
# ground slab's top and bottom faces, so that the cubes sliding off the frictionless slab show.
#
#   tools/corvel/plot-heights.sh [OUTPUT.png] [FRAMES] [EVERY]
#
# OUTPUT defaults to docs/corvel-heights.png, FRAMES to 4000 (ten time units), EVERY to 10.
# Needs gnuplot (Debian package gnuplot-nox); asks before installing it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
output=$(realpath -m "${1:-$root/docs/corvel-heights.png}")
frames=${2:-4000}
every=${3:-10}
program=$root/build/bin/corvel-headless
[ -x "$program" ] || { echo "plot-heights.sh: build corvel-headless first ($program is missing)" >&2; exit 1; }

if ! command -v gnuplot >/dev/null; then
  read -r -p "plot-heights.sh needs gnuplot; install the Debian package gnuplot-nox now? [y/N] " answer
  [ "$answer" = y ] || [ "$answer" = Y ] || { echo "plot-heights.sh: gnuplot is missing" >&2; exit 1; }
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y --no-install-recommends gnuplot-nox
fi

time_step=0.0025    # simulated time of one frame
cubes=90            # bodies 0..89 are cubes; body 90 is the ground
ground_top=-4       # height of the slab's top face (length)
ground_bottom=-5    # and of its bottom face

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$root/data/cube.obj" "$root/data/plane2.obj" "$scratch/"
(cd "$scratch" && "$program" "$frames" --every "$every") >"$scratch/run.txt"

# One block per cube (time, height), blocks separated by two blank lines for gnuplot's index.
awk -v dt="$time_step" -v cubes="$cubes" '
  $1 == "frame" && $4 < cubes { rows[$4] = rows[$4] sprintf("%g %s\n", $2 * dt, $7) }
  END { for (i = 0; i < cubes; ++i) printf "%s\n\n", rows[i] }' "$scratch/run.txt" >"$scratch/heights.dat"

mkdir -p "$(dirname "$output")"
gnuplot <<GNUPLOT
set terminal pngcairo size 1000,560 font ",11"
set output "$output"
set title "corvel: height of each cube's centre over simulated time (90 cubes)"
set xlabel "simulated time (time units; 400 frames each)"
set ylabel "height of the centre (length units)"
set yrange [-30:45]
set grid
set key bottom left box opaque
plot for [i=0:$((cubes - 1))] "$scratch/heights.dat" index i using 1:2 with lines lc rgb "#4a78b0" lw 1 notitle, \
     $ground_top with lines lc rgb "#b03030" lw 2 title "top face of the ground slab", \
     $ground_bottom with lines lc rgb "#b07030" lw 2 dt 2 title "bottom face of the slab"
GNUPLOT
echo "wrote $output"
