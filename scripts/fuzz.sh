#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan + UBSan), writes the seed corpora and runs every fuzz
# target (or those named) for the given number of seconds each (default 600).
#   scripts/fuzz.sh [seconds] [target...]
# Targets: fuzz_fichier_base (base files of every layout, on a small base), fuzz_base_ecole (the opening
# of a whole school base: base parameters, command blocks, the older layouts of every school table),
# fuzz_proprietes (property trees, tagged
# bytes and XML), fuzz_options (option files), fuzz_langue (language packs, "Config.lng", format
# patterns), fuzz_tableau_indices (index sets).
# Environment: ZEF_FUZZ_BUILD (build folder, default build/fuzz), ZEF_FUZZ_JOBS (parallel fuzzing
# processes per target, default 1), ZEF_FUZZ_PARALLEL (targets run at once, default 1). Findings are
# written as crash-*/leak-*/timeout-* files into <build>/findings/<target>; each corpus grows in
# <build>/corpus/<target>; each run's log is <build>/logs/<target>.log. The exit status is not 0
# when a target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
duree="${1:-600}"
shift || true
build="${ZEF_FUZZ_BUILD:-build/fuzz}"
jobs="${ZEF_FUZZ_JOBS:-1}"
parallele="${ZEF_FUZZ_PARALLEL:-1}"
toutes=(fuzz_fichier_base fuzz_base_ecole fuzz_proprietes fuzz_options fuzz_langue fuzz_tableau_indices fuzz_description)
if [ "$#" -gt 0 ]; then cibles=("$@"); else cibles=("${toutes[@]}"); fi

scripts/install-deps.sh fuzz

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${cibles[@]}" generer_graines

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/logs"

lancer() {
  local cible="$1"
  local corpus="$build/corpus/$cible" resultats="$build/findings/$cible"
  mkdir -p "$corpus" "$resultats"
  "$build/fuzz/generer_graines" "$corpus" "$cible"
  local args=(-max_total_time="$duree" -max_len=65536 -timeout=20 -rss_limit_mb=2048
              -artifact_prefix="$resultats/" -print_final_stats=1 -print_coverage=1)
  if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs" -ignore_crashes=1); fi
  "$build/fuzz/$cible" "${args[@]}" "$corpus" >"$build/logs/$cible.log" 2>&1
}

echec=0
enCours=()
for cible in "${cibles[@]}"; do
  lancer "$cible" &
  enCours+=("$!:$cible")
  if [ "${#enCours[@]}" -ge "$parallele" ]; then
    premier="${enCours[0]}"
    enCours=("${enCours[@]:1}")
    if ! wait "${premier%%:*}"; then echo "${premier#*:}: finding, see $build/logs/${premier#*:}.log"; echec=1; fi
  fi
done
for e in "${enCours[@]}"; do
  if ! wait "${e%%:*}"; then echo "${e#*:}: finding, see $build/logs/${e#*:}.log"; echec=1; fi
done
for cible in "${cibles[@]}"; do
  echo "== $cible: $(grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units' "$build/logs/$cible.log" | tail -2 | tr '\n' ' ')"
done
exit "$echec"
