#!/bin/bash
# The processor time the game in its window takes, in cores, over 3 s under a
# virtual display, ten runs of each: the main menu at rest (its title breathing),
# a level running (the first kitchen's second level, played by a script in the
# window), and the main menu with the window put away (unmapped, as a minimise
# does). Prints min / median / max of each.
#   bench/window-cpu.sh [TAPKITCHEN]   (default build/release/tapkitchen; needs xvfb-run, xdotool, bc)
set -eu
bin=$(realpath "${1:-build/release/tapkitchen}")
assets=$(realpath "$(dirname "$0")/../assets")
if [ -z "${TK_UNDER_XVFB:-}" ]; then
  TK_UNDER_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$bin"
fi

cores() {  # cores MODE
  local dir pid window t0 t1 s0 s1
  dir=$(mktemp -d)
  echo '{ "seed": 3, "start": { "scene": 3, "selectedTable": 1, "selectedLevel": 1 } }' > "$dir/level.json"
  if [ "$1" = level ]; then
    SDL_AUDIODRIVER=dummy "$bin" --assets "$assets" play --script "$dir/level.json" --capture-at 60 -o "$dir/x.png" >/dev/null 2>&1 &
  else
    SDL_AUDIODRIVER=dummy "$bin" --assets "$assets" play --data-dir "$dir/data" >/dev/null 2>&1 &
  fi
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid $pid --name TapKitchen | head -1)
  sleep 2
  if [ "$1" = away ]; then xdotool windowunmap --sync "$window"; sleep 0.5; fi
  t0=$(awk '{print $14 + $15}' /proc/$pid/stat); s0=$(date +%s.%N)
  sleep 3
  t1=$(awk '{print $14 + $15}' /proc/$pid/stat); s1=$(date +%s.%N)
  kill $pid; wait $pid 2>/dev/null || true
  rm -rf "$dir"
  echo "($t1 - $t0) / $(getconf CLK_TCK) / ($s1 - $s0)" | bc -l
}

for mode in menu level away; do
  runs=$(for i in $(seq 10); do cores $mode; done | sort -g)
  printf '%-6s min %.3f  median %.3f  max %.3f cores\n' $mode \
    "$(echo "$runs" | head -1)" "$(echo "$runs" | sed -n '5p;6p' | paste -sd+ | sed 's/.*/(&)\/2/' | bc -l)" "$(echo "$runs" | tail -1)"
done
