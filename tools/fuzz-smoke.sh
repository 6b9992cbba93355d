#!/usr/bin/env bash
# Runs each fuzz target found in $1 for $2 seconds. Seeds come from fuzz/corpus/<target>/;
# new inputs go to a scratch folder so the committed corpus stays as it is.
set -euo pipefail
dir=$(cd "$1" && pwd); seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for target in "$dir"/fuzz_*; do
  [[ -x "$target" && -f "$target" ]] || continue
  name=$(basename "$target")
  scratch=$(mktemp -d)
  seeds=()
  [[ -d "$root/fuzz/corpus/$name" ]] && seeds+=("$root/fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  if ! (cd "$scratch" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$target" -max_total_time="$seconds" -print_final_stats=1 "$scratch" "${seeds[@]}" \
        > "$scratch/log" 2>&1); then
    tail -50 "$scratch/log"
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$scratch/log" || true
  fi
  rm -rf "$scratch"
done
exit $status
