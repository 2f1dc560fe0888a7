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

echo "== ray"
"$bin/ray" >ray.log
tail -n 1 ray.log
echo "ray wrote $run_dir/picture.bmp"

if [ -x "$bin/lumet" ]; then
  echo "== lumet"
  "$bin/lumet" >lumet.log
  tail -n 1 lumet.log
  echo "lumet wrote $run_dir/image00000.bmp"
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
