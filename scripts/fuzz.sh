#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz and runs each for SECONDS (default 60) on a working copy of its corpus, one
# after the other. Fails if any target finds an input that crashes, hangs, leaks or breaks a
# check of the harness; such inputs are kept in build-fuzz/findings/<target>/.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   TARGET: corvel_mesh obj_reader mtl_reader tga_reader picture_route model_path (default all)
#   FUZZ_SEED=<n> starts every target from that random seed, so that a run can be repeated
#   (test.sh uses 1); without it each run explores anew.
#   FUZZ_WORK=<folder> keeps the working corpora there between runs (default: a temporary
#   folder, removed at the end), so that a long run can be continued.
# Assumes scripts/install-deps.sh has run (clang and libclang-rt-14-dev).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] &&
  targets=(corvel_mesh obj_reader mtl_reader tga_reader picture_route model_path)

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DFUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DAREAS="raytrace;corvel;lumet;fuzz" >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"

if [ -n "${FUZZ_WORK:-}" ]; then
  work=$FUZZ_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The same narrow suppressions as the sanitizer stage: libraries' own losses (lsan.supp).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}

failed=()
for target in "${targets[@]}"; do
  corpus=$work/$target/corpus
  findings=$PWD/$build/findings/$target
  mkdir -p "$corpus" "$findings" "$work/$target/tmp"
  cp -n fuzz/corpus/"$target"/* "$corpus"/
  dict=()
  case $target in
    obj_reader | model_path)
      cat fuzz/dict/obj.dict fuzz/dict/mtl.dict >"$work/$target/keywords.dict"
      dict=(-dict="$work/$target/keywords.dict") ;;
    mtl_reader) dict=(-dict=fuzz/dict/mtl.dict) ;;
  esac
  log=$work/$target/log
  echo "== fuzz_$target: $seconds s"
  # Each target works in a folder of its own under TMPDIR; a finding leaves that folder
  # behind, so it lives under the working folder too. What the readers print is discarded
  # (-close_fd_mask=3); libFuzzer's lines and every report still reach the log.
  # -timeout: the slowest input a reader accepts, a picture at the size limit decoded and
  # scaled twice by the harness, takes 0.25 s in a release build and some 25 s under the
  # fuzzer's instrumentation; a hang or a time growing with the square of the input goes far
  # beyond.
  if TMPDIR=$work/$target/tmp "$build/bin/fuzz_$target" "${dict[@]}" \
      ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=512 -close_fd_mask=3 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    last=$(grep -E '^#[0-9]+.*cov:' "$log" | tail -1)
    echo "   ok: $execs executions; ${last#*cov: }" | sed 's/ corp:.*//; s/ ft:/, ft:/; s/; /; cov: /'
  else
    echo "   FINDING: see below; inputs in $findings/"
    grep -E -A30 'ERROR|fuzz harness|SUMMARY|Test unit written' "$log" | head -60
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in: ${failed[*]}"
  exit 1
fi
echo "fuzz.sh: no findings"
