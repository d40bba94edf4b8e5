#!/usr/bin/env bash
# Robustness checks, after the ordinary test run:
#   1. the whole test suite built with AddressSanitizer and
#      UndefinedBehaviorSanitizer (build-asan), run by ctest;
#   2. the libFuzzer targets built with clang (build-fuzz), each run a bounded
#      number of iterations from its committed seed corpus (tests/fuzz/corpus).
# Exits non-zero on any failing test, crash, hang or sanitizer report.
#
# Settings (environment): JOBS (default: number of cores), FUZZ_TEMPO (seconds,
# the cap on each target's run, default 60), FUZZ_SEED (libFuzzer's seed;
# default: a new one each run, printed in the target's log).
set -euo pipefail
cd "$(dirname "$0")/.."
radice="$(pwd)"
jobs="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
asan_comune="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Leaks are checked. What the font machinery under Qt keeps until exit
# depends on the machine's fonts, not on this program: it is not reported.
mkdir -p build-asan
printf 'leak:libfontconfig.so\nleak:libfreetype.so\n' > build-asan/lsan.supp
export LSAN_OPTIONS="suppressions=$radice/build-asan/lsan.supp:print_suppressions=0"

inizio=$SECONDS

# ---- 1. The test suite under the sanitizers ---------------------------------
echo "== robustezza: test suite with ASan+UBSan (build-asan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTERVALO_SANITIZE=ON -DTERVALO_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS="$asan_comune:abort_on_error=1" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600
echo "== robustezza: sanitizer suite done in $((SECONDS - inizio)) s"

# ---- 2. The fuzz targets ------------------------------------------------------
inizio_fuzz=$SECONDS
echo "== robustezza: fuzz targets with clang (build-fuzz)"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTERVALO_FUZZ=ON -DTERVALO_BENCH=OFF "-DCMAKE_CXX_FLAGS=$flags"
cmake --build build-fuzz -j "$jobs" --target fuzz

# Iterations per target, chosen so that each takes some tens of seconds:
# the record target writes and reads files on every input and is the slowest.
declare -A iterazioni=(
  [record]=6000
  [fuso]=60000
  [aeroporto]=100000
  [housecalc]=300000
)
tempo="${FUZZ_TEMPO:-60}"
seme=()
[ -n "${FUZZ_SEED:-}" ] && seme=("-seed=$FUZZ_SEED")

lavoro="$radice/build-fuzz/fuzz-lavoro"
rm -rf "$lavoro"
mkdir -p "$lavoro"
pids=()
for t in "${!iterazioni[@]}"; do
  mkdir -p "$lavoro/$t/corpus" "$lavoro/$t/artefatti"
  # New inputs go to the working corpus; the committed seeds are only read.
  ( ASAN_OPTIONS="$asan_comune" "$radice/build-fuzz/tests/fuzz/fuzz_$t" "$lavoro/$t/corpus" "$radice/tests/fuzz/corpus/$t" \
      -runs="${iterazioni[$t]}" -max_total_time="$tempo" -timeout=10 -rss_limit_mb=3072 \
      -print_final_stats=1 -artifact_prefix="$lavoro/$t/artefatti/" "${seme[@]}" \
      > "$lavoro/$t/log.txt" 2>&1 ) &
  pids+=("$t:$!")
done

falliti=()
for voce in "${pids[@]}"; do
  t="${voce%%:*}"
  if wait "${voce#*:}"; then
    eseguite="$(sed -n 's/^stat::number_of_executed_units: *//p' "$lavoro/$t/log.txt")"
    echo "   fuzz_$t: ${eseguite:-?} inputs, no crash"
  else
    falliti+=("$t")
    echo "   fuzz_$t: FAILED (log $lavoro/$t/log.txt)"
    grep -E "ERROR|SUMMARY|violated|runtime error|Test unit written" "$lavoro/$t/log.txt" | head -20 || true
  fi
done
echo "== robustezza: fuzzing done in $((SECONDS - inizio_fuzz)) s; total $((SECONDS - inizio)) s"

if [ ${#falliti[@]} -gt 0 ]; then
  echo "robustezza: fuzz targets failed: ${falliti[*]}" >&2
  echo "  rerun one input: build-fuzz/tests/fuzz/fuzz_<target> <artifact>" >&2
  exit 1
fi
