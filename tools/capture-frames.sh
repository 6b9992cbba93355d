#!/bin/bash
# Plays the real program headless under an input script and writes the frames shown in the
# README into docs/: the title, the main menu, a level in play, the in-game menu and the pause
# screen. Run from the project root after `make data`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs}")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"
cat > "$home/script.txt" <<SCRIPT
500t move 620 470
+2t capture $out/title.png
560t click 400 573
+100t type Ann
+10t key enter
+100t move 640 250
+5t capture $out/main_menu.png
+1t click 548 360
+80t click 380 380
+80t click 400 300
+90t click 400 300
+90t click 400 300
+200t click 400 365
+60t click 72 72
+90t click 298 213
+60t click 136 264
+90t move 480 200
+30t capture $out/play.png
+1t key escape
+60t capture $out/in_game_menu.png
+1t click 400 118
+60t focus lost
+2000ms capture $out/paused.png
+100ms close
SCRIPT
cd "$root/build/run"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ZELL_DATA_HOME="$home" ZELL_INPUT_SCRIPT="$home/script.txt" \
  timeout 120 ../zell
ls -l "$out"/{title,main_menu,play,in_game_menu,paused}.png
