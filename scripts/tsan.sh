#!/usr/bin/env bash
# Builds the ray tracers and their tests with ThreadSanitizer into build-tsan, runs the render
# tests there (the row scheduler, the render driver at 2, 3 and 8 threads, the prepared
# search), then runs ray and lumet on the shipped data in a temporary run folder, each on a
# thread per processor. Fails on a failing test or on any data race report.
#
# Usage: scripts/tsan.sh [CTest options]
# Assumes scripts/install-deps.sh has run. corvel, benchmarks, tools and fuzzers are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-tsan

tsan=(-fsanitize=thread -fno-omit-frame-pointer)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAREAS="raytrace;ray;lumet;tests" \
  -DCMAKE_C_FLAGS="${tsan[*]}" -DCMAKE_CXX_FLAGS="${tsan[*]}" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j"$(nproc)" --target raytrace_tests ray lumet

# A report ends the program with status 66, which fails its test.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1}

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -R '^raytrace_tests\.' "$@"

# The programs as a user runs them, on the shipped data, without a display, on every processor.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp -r data/. "$run"
failed=0
for name in ray lumet; do
  echo "== $name (thread sanitizer build)"
  status=0
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY "$build/bin/$name" >"$run/$name.out" 2>"$run/$name.err") ||
    status=$?
  if [ "$status" -ne 0 ] || grep -q 'ThreadSanitizer' "$run/$name.err"; then
    echo "   FAILED (exit status $status):"
    tail -n 60 "$run/$name.err"
    failed=1
  else
    echo "   ok: $(tail -n 1 "$run/$name.out")"
  fi
done
[ "$failed" -eq 0 ] || { echo "tsan.sh: data race reports or failures above"; exit 1; }
echo "tsan.sh: no data race reported"
