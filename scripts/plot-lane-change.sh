#!/usr/bin/env bash
# A lane change at 60 km/h in the city in each steering scheme, plotted into docs/:
# what the thumb (or the tilt) asked, what the wheels did after the car's steering rate and
# how fast the car turned (its yaw rate), frame by frame.
#
# Usage: scripts/plot-lane-change.sh [BUILD_DIR]   (default build/test, as ./test makes it)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/test}"
"$root/scripts/setup-deps.sh" --plot
cmake --build "$build" -j "${GX_JOBS:-3}" --target gravlox-lane-change >&2

data="$root/docs/lane-change.dat"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$build/tools/lanechange/gravlox-lane-change" --out "$data"

gnuplot <<GNUPLOT
set terminal pngcairo size 1400,1000 font "sans,12"
set output "$root/docs/lane-change.png"
set multiplot layout 3,1 title "Lane change at 60 km/h: the arrows held, the slider dragged, the phone tilted"
set grid
set key top right
set xrange [0:3]
set lmargin 12
set ylabel "steering asked"
set yrange [-1.1:1.1]
plot "$data" index 0 using 1:2 with steps lw 2 title "buttons", \
     "" index 1 using 1:2 with lines lw 2 title "slider", \
     "" index 2 using 1:2 with lines lw 2 title "tilt"
set ylabel "wheels (after the steering rate)"
plot "$data" index 0 using 1:3 with lines lw 2 title "buttons", \
     "" index 1 using 1:3 with lines lw 2 title "slider", \
     "" index 2 using 1:3 with lines lw 2 title "tilt"
set ylabel "yaw rate (°/s)"
set yrange [*:*]
set xlabel "time (s)"
plot "$data" index 0 using 1:4 with lines lw 2 title "buttons", \
     "" index 1 using 1:4 with lines lw 2 title "slider", \
     "" index 2 using 1:4 with lines lw 2 title "tilt"
unset multiplot
GNUPLOT
echo "plot-lane-change: wrote docs/lane-change.png from docs/lane-change.dat" >&2
