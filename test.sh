#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite in four stages:
#   suite     the test suite with CTest (build/)
#   sanitize  the suite and short runs of the programs under AddressSanitizer and
#             UndefinedBehaviorSanitizer (scripts/sanitize.sh, build-sanitize/)
#   tsan      the render tests and full runs of ray and lumet under ThreadSanitizer
#             (scripts/tsan.sh, build-tsan/)
#   fuzz      each reader's fuzzer for 60 seconds from a fixed seed (scripts/fuzz.sh,
#             build-fuzz/)
# TEST_STAGES picks stages, and arguments go to CTest, for example:
#   TEST_STAGES=suite ./test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")"
stages=${TEST_STAGES:-suite sanitize tsan fuzz}

scripts/install-deps.sh
for stage in $stages; do
  echo "=== test stage: $stage"
  case $stage in
    suite)
      cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
      cmake --build build -j"$(nproc)"
      ctest --test-dir build --output-on-failure -j"$(nproc)" "$@" ;;
    sanitize) scripts/sanitize.sh "$@" ;;
    tsan) scripts/tsan.sh ;;
    fuzz) FUZZ_SEED=1 scripts/fuzz.sh 60 ;;  # a fixed seed: the same stage every time
    *) echo "test.sh: unknown stage '$stage' (suite, sanitize, tsan, fuzz)" >&2; exit 2 ;;
  esac
done
