#!/usr/bin/env bash
# Builds the programs and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report ends the program) into build-sanitize, runs every
# test there, then runs ray, lumet and corvel-headless 500 on the shipped data in a
# temporary run folder. Fails on a failing test or on any sanitizer report.
#
# Usage: scripts/sanitize.sh [CTest options], e.g. scripts/sanitize.sh -L unit
#   CC/CXX choose the compiler (g++ by default; clang works as well).
# Assumes scripts/install-deps.sh has run. Benchmarks and tools are left out of this build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-sanitize

cmake -S . -B "$build" -DSANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DAREAS="raytrace;ray;corvel;lumet;tests;fuzz" >/dev/null
cmake --build "$build" -j"$(nproc)"

# Leaks are reported; the suppressions cover only libraries outside this repository (the
# display, OpenGL and font stacks), each explained in the file.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"

# The programs as a user runs them, on the shipped data, without a display.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp -r data/. "$run"
failed=0
run_program() {
  local name=$1
  shift
  echo "== $name${*:+ $*} (sanitizer build)"
  local status=0
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY "$build/bin/$name" "$@" >"$run/$name.out" 2>"$run/$name.err") ||
    status=$?
  if [ "$status" -ne 0 ] || grep -qE 'Sanitizer|runtime error' "$run/$name.err"; then
    echo "   FAILED (exit status $status):"
    tail -n 40 "$run/$name.err"
    failed=1
  else
    echo "   ok: $(tail -n 1 "$run/$name.out")"
  fi
}
run_program ray
run_program lumet
run_program corvel-headless 500
[ "$failed" -eq 0 ] || { echo "sanitize.sh: sanitizer reports or failures above"; exit 1; }
echo "sanitize.sh: no sanitizer report"
