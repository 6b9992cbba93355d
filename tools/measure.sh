#!/usr/bin/env bash
# Runs the real program (build/zell, started from its program folder as `make play` starts it)
# headless for a while in each of three places and prints what it costs there:
#   menu     the idle main menu (tools/measure/menu.script gets there, then touches nothing)
#   play     a level in play (tools/measure/play.script clicks through to a level, then on cells)
#   loading  the title's loading bar (tools/measure/loading.script: nothing is clicked)
# Per place: CPU seconds per second (process total, all threads), logic ticks and presented
# frames per second (counted by the program itself, ZELL_RUN_STATS), peak RSS, the most threads
# seen, the time to the first frame; for the loading bar also when its last picture was decoded
# (the title's "Click here to start" follows) and how long its run of decodes took. The main
# menu itself comes when the script clicks through (about 10.5 s: the logos and the title wait
# by design). Public tools only: bash, GNU time, pgrep, /proc.
#
# BUILD=<folder> measures another build's program (one without the statistics line still gets
# its CPU, memory and threads); ZELL_IDLE_WAIT=0, ZELL_FRAME_SKIP=0 and LP_NUM_THREADS=<n> in
# the environment turn this program's savings off, to compare.
#
#   tools/measure.sh [seconds] [place...]      defaults: 20 s, all three places
# A place's figures count from the moment its script has reached it (menu 12 s, play 21 s after
# the start) for the given seconds; the loading bar's from the first to the last picture of its
# run of decodes. Other programs running on the machine make the CPU figures noisy: run it
# more than once.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$here/build}"
seconds="${1:-20}"
shift || true
places=("$@")
[ ${#places[@]} -eq 0 ] && places=(menu play loading)

[ -x "$build/zell" ] || { echo "measure: $build/zell is not built (make build data)" >&2; exit 1; }
[ -d "$build/run" ] || { echo "measure: $build/run is missing (make data)" >&2; exit 1; }
hz="$(getconf CLK_TCK)"

# One run: prints its line of the table. loaded-s: when the last picture was decoded (the
# title's loading bar done); loading-s: how long that run of decodes took.
run_place() {
  local place="$1" script="" reached=0 length="$seconds"
  local scratch
  scratch="$(mktemp -d)"
  case "$place" in
    menu) script="$here/tools/measure/menu.script"; reached=12 ;;
    play) script="$here/tools/measure/play.script"; reached=21 ;;
    loading) script="$here/tools/measure/loading.script"; reached=0; length=10 ;;
    *) echo "measure: unknown place $place" >&2; return 1 ;;
  esac
  local after=$((reached * 1000)) until=$(((reached + length) * 1000))
  cp "$script" "$scratch/session.script"
  (
    cd "$build/run"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ZELL_DATA_HOME="$scratch" \
      ZELL_INPUT_SCRIPT="$scratch/session.script" ZELL_RUN_STATS=1 ZELL_RUN_STATS_AFTER_MS="$after" \
      exec /usr/bin/time -f "time %e %U %S %M" -o "$scratch/time.txt" ../zell 2> "$scratch/stderr.txt"
  ) &
  local timer=$!
  # The program itself is the child of GNU time.
  local pid=""
  for _ in $(seq 1 100); do
    pid="$(pgrep -P "$timer" -x zell || true)"
    [ -n "$pid" ] && break
    sleep 0.02
  done
  local start_ns threads=0 samples="$scratch/cpu.txt"
  start_ns="$(date +%s%N)"
  : > "$samples"
  while kill -0 "$pid" 2> /dev/null; do
    local now_ns elapsed
    now_ns="$(date +%s%N)"
    elapsed=$(( (now_ns - start_ns) / 1000000 ))
    if [ -r "/proc/$pid/stat" ]; then
      # utime + stime of all threads, in clock ticks.
      awk -v t="$elapsed" '{ print t, $14 + $15 }' "/proc/$pid/stat" >> "$samples" 2> /dev/null || true
      local n
      n="$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || echo 0)"
      [ "${n:-0}" -gt "$threads" ] && threads="$n"
    fi
    if [ "$elapsed" -ge "$until" ]; then
      kill -INT "$pid" 2> /dev/null || true
      break
    fi
    sleep 0.05
  done
  wait "$timer" || true
  local stats
  stats="$(grep -a 'zell run:' "$scratch/stderr.txt" | tail -1 || true)"
  # A program from before the statistics line still gets its CPU, memory and threads measured.
  [ -z "$stats" ] && echo "measure: $place: the program printed no statistics line" >&2
  local field
  field() {
    local v
    v="$(echo "$stats" | awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) { print $(i + 1); exit } }')"
    echo "${v:--}"
  }
  local first loaded tps pps rss burst
  first="$(field first-frame-s)"
  loaded="$(field last-decode-s)"
  burst="$(field burst-start-s)"
  tps="$(field ticks/s)"
  pps="$(field presents/s)"
  rss="$(awk '{ printf "%.0f", $5 / 1024 }' "$scratch/time.txt")"
  # CPU per second over the place's own stretch of time.
  local from_ms to_ms
  if [ "$place" = loading ] && [ "$burst" = - ]; then
    # Without the program's own times: its first seconds.
    from_ms=0
    to_ms=8000
  elif [ "$place" = loading ]; then
    from_ms="$(awk -v s="$burst" 'BEGIN { printf "%d", s * 1000 }')"
    to_ms="$(awk -v s="$loaded" 'BEGIN { printf "%d", s * 1000 + 50 }')"
  else
    from_ms="$after"
    to_ms="$until"
  fi
  local cpu
  cpu="$(awk -v a="$from_ms" -v b="$to_ms" -v hz="$hz" '
    { t[NR] = $1; c[NR] = $2 }
    END {
      # The samples around the stretch: the last at or before its start, the first at or after its end.
      i = 1; while (i < NR && t[i + 1] <= a) ++i
      j = NR; while (j > i + 1 && t[j - 1] >= b) --j
      if (j <= i) { print "n/a"; exit }
      printf "%.3f", (c[j] - c[i]) / hz / ((t[j] - t[i]) / 1000)
    }' "$samples")"
  local loading="-"
  if [ "$place" = loading ] && [ "$burst" != - ]; then
    loading="$(awk -v a="$burst" -v b="$loaded" 'BEGIN { printf "%.2f", b - a }')"
  fi
  [ "$place" = loading ] && tps="-" && pps="-"
  [ "$place" != loading ] && loaded="-"
  printf "%-8s %8s %8s %10s %8s %8s %12s %10s %10s\n" "$place" "$cpu" "$tps" "$pps" "$rss" "$threads" "$first" \
    "$loaded" "$loading"
  rm -rf "$scratch"
}

printf "%-8s %8s %8s %10s %8s %8s %12s %10s %10s\n" place CPU-s/s ticks/s presents/s RSS-MB threads first-frame-s \
  loaded-s loading-s
for place in "${places[@]}"; do
  run_place "$place"
done
