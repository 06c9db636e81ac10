#!/bin/sh
# kill_restart.sh SPROUT CONTENT KILLS [--known-missing LIST]...
# Plays one game with the bot and kills it (the bot and its playthrough process) at a random moment,
# KILLS times; after each kill the saved record must load back whole (the state before or after the
# last save, never a mixture) and the store must not be unreadable. Then the bot continues the saved
# game to its ending without a problem.
set -u
sprout=$1; content=$2; kills=$3; shift 3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
seed=${SPROUT_FAULT_SEED:-$$}
echo "seed $seed"
i=0
while [ "$i" -lt "$kills" ]; do
  i=$((i + 1))
  # 0.05 .. 1.5 s of wall-clock play before the kill.
  delay=$(awk -v s="$seed" -v i="$i" 'BEGIN { srand(s * 1000 + i); printf "%.2f", 0.05 + rand() * 1.45 }')
  setsid "$sprout" --headless --bot --strategy random --seed "$((seed + i))" --data-dir "$data" \
    --content "$content" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "-$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  out=$(printf 'expect-no-log unreadable\ncheck-save\nquit\n' |
        "$sprout" --headless --data-dir "$data" --content "$content" --script - 2>/dev/null)
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "kill $i after $delay s: $out"
    exit 1
  fi
  echo "kill $i after $delay s: $(echo "$out" | sed -n 2p)"
done
# The game goes on from the last save to an ending.
"$sprout" --headless --bot --strategy balanced --seed "$seed" --data-dir "$data" --content "$content" "$@" \
  2>/dev/null
