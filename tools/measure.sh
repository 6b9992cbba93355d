#!/usr/bin/env bash
# Runs the real program (build/zell, started from its program folder as `make play` starts it)
# headless for a while in each of three places and prints what it costs there:
#   menu     the idle main menu (nothing clicked)
#   play     a level in play (tools/measure/play.script clicks through to a level and on cells)
#   loading  the title's loading bar (the first seconds of the same start as "menu")
# Per place: CPU seconds per second (process total, all threads), logic ticks and presented
# frames per second (counted by the program itself, ZELL_RUN_STATS), peak RSS, the most threads
# seen, the time to the first frame, and the time the last picture was decoded (the loading bar
# done, the main menu up). Public tools only: bash, GNU time, /proc.
#
#   tools/measure.sh [seconds] [place...]      defaults: 20 s, all three places
# The CPU figure of a place counts from the moment it is reached (SETTLE seconds after the
# start for menu and play; 0 for loading, which ends when the last picture is decoded). Other
# programs running on the machine make the CPU figures noisy: run it twice.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$here/build}"
seconds="${1:-20}"
shift || true
places=("$@")
[ ${#places[@]} -eq 0 ] && places=(menu play loading)
settle="${SETTLE:-4}"

[ -x "$build/zell" ] || { echo "measure: $build/zell is not built (make build data)" >&2; exit 1; }
[ -d "$build/run" ] || { echo "measure: $build/run is missing (make data)" >&2; exit 1; }
hz="$(getconf CLK_TCK)"

# One run: prints "place cpu ticks/s presents/s rss-mb threads first-frame-s loaded-s".
run_place() {
  local place="$1" script="" after=0
  local scratch
  scratch="$(mktemp -d)"
  case "$place" in
    menu) script="$here/tools/measure/menu.script"; after=$((settle * 1000)) ;;
    play) script="$here/tools/measure/play.script"; after=$((settle * 1000)) ;;
    loading) script="$here/tools/measure/menu.script"; after=0 ;;
    *) echo "measure: unknown place $place" >&2; return 1 ;;
  esac
  # The script's time runs from the first pump; the program closes itself when told to.
  {
    cat "$script"
  } > "$scratch/session.script"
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
    if [ "$elapsed" -ge $((seconds * 1000)) ]; then
      kill -INT "$pid" 2> /dev/null || true
      break
    fi
    sleep 0.1
  done
  wait "$timer" || true
  local stats
  stats="$(grep -a 'zell run:' "$scratch/stderr.txt" | tail -1 || true)"
  if [ -z "$stats" ]; then
    echo "measure: $place: no statistics line; the program said:" >&2
    cat "$scratch/stderr.txt" >&2
    rm -rf "$scratch"
    return 1
  fi
  local field
  field() { echo "$stats" | awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) { print $(i + 1); exit } }'; }
  local first loaded tps pps rss
  first="$(field first-frame-s)"
  loaded="$(field last-decode-s)"
  tps="$(field ticks/s)"
  pps="$(field presents/s)"
  rss="$(awk '{ printf "%.0f", $5 / 1024 }' "$scratch/time.txt")"
  # CPU per second over the place's own stretch of time.
  local from_ms to_ms
  if [ "$place" = loading ]; then
    from_ms=0
    to_ms="$(awk -v s="$loaded" 'BEGIN { printf "%d", s * 1000 }')"
  else
    from_ms=$((settle * 1000))
    to_ms=$((seconds * 1000))
  fi
  local cpu
  cpu="$(awk -v a="$from_ms" -v b="$to_ms" -v hz="$hz" '
    { t[NR] = $1; c[NR] = $2 }
    END {
      i = 1; while (i < NR && t[i] < a) ++i
      j = NR; while (j > i && t[j] > b) --j
      if (j <= i) { print "n/a"; exit }
      printf "%.3f", (c[j] - c[i]) / hz / ((t[j] - t[i]) / 1000)
    }' "$samples")"
  printf "%-8s %8s %8s %10s %8s %8s %12s %10s\n" "$place" "$cpu" "$tps" "$pps" "$rss" "$threads" "$first" "$loaded"
  rm -rf "$scratch"
}

printf "%-8s %8s %8s %10s %8s %8s %12s %10s\n" place CPU-s/s ticks/s presents/s RSS-MB threads first-frame-s loaded-s
for place in "${places[@]}"; do
  run_place "$place"
done
