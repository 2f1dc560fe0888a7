#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# Pass CTest options to run a subset, for example: ./test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
