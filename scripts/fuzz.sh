#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan + UBSan), writes the seed corpus and runs the
# base-file fuzzer for the given number of seconds (default 600).
#   scripts/fuzz.sh [seconds]
# Environment: ZEF_FUZZ_BUILD (build folder, default build/fuzz), ZEF_FUZZ_JOBS (parallel fuzzing
# processes, default 1). Findings are written as crash-*/leak-*/timeout-* files into
# <build>/findings; the corpus grows in <build>/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
duree="${1:-600}"
build="${ZEF_FUZZ_BUILD:-build/fuzz}"
jobs="${ZEF_FUZZ_JOBS:-1}"

scripts/install-deps.sh fuzz

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_fichier_base generer_graines

corpus="$build/corpus"
resultats="$build/findings"
mkdir -p "$corpus" "$resultats"
"$build/fuzz/generer_graines" "$corpus"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
args=(-max_total_time="$duree" -max_len=65536 -timeout=20 -rss_limit_mb=2048
      -artifact_prefix="$resultats/" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  args+=(-fork="$jobs" -ignore_crashes=1)
fi
exec "$build/fuzz/fuzz_fichier_base" "${args[@]}" "$corpus"
