#!/usr/bin/env bash
# Installs what is missing, builds, and runs the programs in the run folder build/run:
# ray and lumet render their pictures there; corvel opens its window where there is a display
# and otherwise corvel-headless simulates and reports.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"

run_dir=$PWD/build/run
bin=$PWD/build/bin
cd "$run_dir"

# Says where a program's picture is, or that it could not be written.
report_file() {
  if [ -f "$2" ]; then echo "$1 wrote $2"; else echo "$1 could not write $2"; fi
}

echo "== ray"
rm -f picture.bmp  # an older run's picture must not count as this one's
"$bin/ray" >ray.log
tail -n 1 ray.log
report_file ray "$run_dir/picture.bmp"

if [ -x "$bin/lumet" ]; then
  echo "== lumet"
  rm -f image00000.bmp
  "$bin/lumet" >lumet.log
  tail -n 1 lumet.log
  report_file lumet "$run_dir/image00000.bmp"
fi

if [ -x "$bin/corvel" ]; then
  if [ -n "${DISPLAY:-}" ]; then
    echo "== corvel (close its window to end)"
    "$bin/corvel"
  else
    echo "== corvel-headless (no display for corvel's window)"
    "$bin/corvel-headless" | tail -n 1
  fi
fi
