#!/bin/sh
# kill_restart.sh SPROUT CONTENT KILLS [--known-missing LIST]...
# Plays games with the bot and kills them right after a commit of the store, KILLS times; after each
# kill the saved record must load back whole (the state before or after the last save, never a
# mixture) and the store must not be unreadable, and the bot goes on with the saved game from there.
# The kill points come from the write log of one uncut game, so the kills fall across a whole game;
# they are dealt to LANES games (SPROUT_FAULT_LANES, 4 unless set) played side by side, each in its
# own data folder. At the end each lane's game goes on from its last save to an ending.
set -u
sprout=$1; content=$2; kills=$3; shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
seed=${SPROUT_FAULT_SEED:-$$}
lanes=${SPROUT_FAULT_LANES:-4}
echo "seed $seed, $lanes lanes"

bot() {  # bot DATA_DIR SEED [ENV=VALUE]...
  dir=$1; s=$2; shift 2
  env "$@" setsid "$sprout" --headless --bot --strategy random --seed "$s" --data-dir "$dir" \
    --content "$content" $extra >/dev/null 2>&1
}
extra="$*"

# The write log of an uncut game: how many commits a whole game makes.
mkdir "$work/uncut"
bot "$work/uncut" "$seed" SPROUT_COMMIT_TRACE="$work/trace"
commits=$(wc -l <"$work/trace")
[ "$commits" -ge 2 ] || { echo "FAIL an uncut game made $commits commits"; exit 1; }
# Each lane's share of kills spread over one game: a kill point every `span` commits on average.
share=$(( (kills + lanes - 1) / lanes ))
span=$(( 2 * commits / share )); [ "$span" -ge 1 ] || span=1
echo "$commits commits in an uncut game; kills after commit 1..$span of each restart"

lane() {  # lane N: its share of the kills, one after the other in one data folder
  n=$1; dir="$work/lane$n"; mkdir "$dir"
  first=$(( (n - 1) * share + 1 )); last=$(( n * share )); [ "$last" -le "$kills" ] || last=$kills
  i=$first
  while [ "$i" -le "$last" ]; do
    point=$(awk -v s="$seed" -v i="$i" -v span="$span" 'BEGIN { srand(s * 1000 + i); print 1 + int(rand() * span) }')
    bot "$dir" "$((seed + i))" SPROUT_KILL_AFTER_COMMIT="$point"
    out=$(printf 'expect-no-log unreadable\ncheck-save\nquit\n' |
          "$sprout" --headless --data-dir "$dir" --content "$content" --script - 2>/dev/null)
    status=$?
    if [ "$status" -ne 0 ]; then
      echo "kill $i after commit $point: $out"
      return 1
    fi
    echo "kill $i after commit $point: $(echo "$out" | sed -n 2p)"
    i=$((i + 1))
  done
  # The game goes on from the last save to an ending.
  "$sprout" --headless --bot --strategy balanced --seed "$seed" --data-dir "$dir" --content "$content" \
    $extra >"$work/lane$n.end" 2>&1 || { echo "lane $n: the saved game did not go on to an ending"; \
    tail -n 5 "$work/lane$n.end"; return 1; }
}

n=1
while [ "$n" -le "$lanes" ]; do
  (lane "$n" >"$work/lane$n.out" 2>&1; echo $? >"$work/lane$n.status") &
  n=$((n + 1))
done
wait
failed=0
n=1
while [ "$n" -le "$lanes" ]; do
  cat "$work/lane$n.out"
  [ "$(cat "$work/lane$n.status")" = 0 ] || failed=1
  n=$((n + 1))
done
exit $failed
