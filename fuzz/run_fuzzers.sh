#!/usr/bin/env bash
# Runs each fuzz target (all, or those named) for FUZZ_SECONDS seconds (default 600), or for
# FUZZ_RUNS inputs when that is set, from a seed corpus of the game's own files, keeping what each
# finds in BUILD/corpus/TARGET for the next run, and prints one line a target: the inputs it ran,
# the coverage and features it reached. FUZZ_PARALLEL targets (default 1) run at a time, each in
# FUZZ_JOBS processes (default 1) that share its corpus and split its FUZZ_RUNS between them.
# Stops with status 1 at a target that found a crash, a hang or a sanitizer report; the input
# that did it is in BUILD/findings/ and the fuzzer's output in BUILD/logs/TARGET.log.
#   fuzz/run_fuzzers.sh BUILD-DIR [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?usage: fuzz/run_fuzzers.sh BUILD-DIR [TARGET ...]}
shift
SECONDS_EACH=${FUZZ_SECONDS:-600}
RUNS=${FUZZ_RUNS:-}
PARALLEL=${FUZZ_PARALLEL:-1}
JOBS=${FUZZ_JOBS:-1}
LIMIT=(-max_total_time="$SECONDS_EACH")
[ -n "$RUNS" ] && LIMIT=(-runs="$(( (RUNS + JOBS - 1) / JOBS ))")
ALL=(scene template asset project build_list bindings controller_db prefs script nav_cache version_body)
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=("${ALL[@]}")

seeds() {
  case $1 in
    scene) ls game/scenes/*.json game/bench/scenes/*.json tests/fixtures/game/scenes/zero.json | grep -v /build.json ;;
    template) ls game/templates/*.json game/bench/*.json ;;
    asset) ls game/assets/*.json game/data/*.json tests/fixtures/game/assets/*.json ;;
    project) ls game/project.json tests/fixtures/game/project.json ;;
    build_list) ls game/scenes/build.json tests/fixtures/game/scenes/build.json ;;
    bindings) ls game/input/bindings.json ;;
    controller_db) ls game/input/gamecontrollerdb.txt ;;
    prefs) ls fuzz/seeds/prefs.txt ;;
    version_body) ls fuzz/seeds/version*.txt ;;
    script) ls tests/scripts/*.nws bench/*.nws ;;
    nav_cache) ;;  # written by the target itself
  esac
}

# One target: its seeds into its corpus, then the fuzzer; its line, or status 1 and what it found.
fuzz_one() {
  local t=$1 bin="$BUILD/fuzz/${1}_fuzzer" corpus="$BUILD/corpus/$1" log="$BUILD/logs/$1.log" dict=fuzz/json.dict
  [ -x "$bin" ] || { echo "fuzz: build $bin first (make fuzz)" >&2; return 2; }
  mkdir -p "$corpus"
  for s in $(seeds "$t"); do cp -n "$s" "$corpus/seed-$(basename "$s")"; done
  [ "$t" = nav_cache ] && NW_FUZZ_SEED_OUT="$corpus" "$bin"
  case $t in script) dict=fuzz/script.dict ;; prefs|controller_db|nav_cache|version_body) dict= ;; esac
  # Targets that keep one engine across inputs change the heap on every input, and a leak check
  # after each would double their time: theirs is the sanitizer's own, at the end of the run.
  local leaks=1
  case $t in scene|template|script) leaks=0 ;; esac
  local started=$SECONDS job failed=0 pids=()
  # Each process of a target writes its own log; they pick up each other's finds from the corpus.
  rm -f "$BUILD/logs/$t".[0-9]*.log
  for job in $(seq "$JOBS"); do
    local jlog=$log
    [ "$JOBS" -gt 1 ] && jlog="$BUILD/logs/$t.$job.log"
    # A slow input (a whole generated forest) is tried less often than many quick ones, which
    # reach more in the same time.
    "$bin" "${LIMIT[@]}" -timeout=30 -rss_limit_mb=2048 -detect_leaks=$leaks -print_final_stats=1 -entropic_scale_per_exec_time=1 \
      ${dict:+-dict=$dict} -artifact_prefix="$BUILD/findings/$t-" "$corpus" > "$jlog" 2>&1 &
    pids+=($!)
  done
  # The first process that finds something stops its siblings: its input is what matters. The
  # processes are this shell's only children here, so each wait takes the next one to end.
  for job in "${pids[@]}"; do
    if ! wait -n; then
      failed=1
      kill "${pids[@]}" 2>/dev/null || true
    fi
  done
  [ "$JOBS" -gt 1 ] && cat "$BUILD/logs/$t".[0-9]*.log > "$log"
  if [ "$failed" -ne 0 ]; then
    echo "fuzz: $t found a problem; see $log and $BUILD/findings/" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" >&2 || tail -20 "$log" >&2
    return 1
  fi
  local runs=0 last n
  for n in $(sed -n 's/^stat::number_of_executed_units: *//p' "$log"); do runs=$((runs + n)); done
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  echo "fuzz: $t: $runs inputs in $((SECONDS - started)) s, coverage $(echo "$last" | sed -n 's/.*cov: \([0-9]*\).*/\1/p') edges," \
       "$(echo "$last" | sed -n 's/.*ft: \([0-9]*\).*/\1/p') features, corpus $(ls "$corpus" | wc -l) inputs"
}

mkdir -p "$BUILD/findings" "$BUILD/logs"
status=0
running=0
for t in "${TARGETS[@]}"; do
  if [ "$PARALLEL" -le 1 ]; then
    fuzz_one "$t" || exit 1
    continue
  fi
  fuzz_one "$t" || touch "$BUILD/findings/.failed" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then wait -n || true; running=$((running - 1)); fi
done
wait
if [ -e "$BUILD/findings/.failed" ]; then rm -f "$BUILD/findings/.failed"; status=1; fi
exit $status
