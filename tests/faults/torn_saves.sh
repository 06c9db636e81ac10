#!/bin/sh
# torn_saves.sh SPROUT CONTENT
# A new game and a whole month, played through the game's screens (new_game_and_month.scn), killed
# right after each commit of the preference store in turn. After every kill the save on the disk is
# whole: the flag and both strings, which are the slot and world strings the game held together at one
# moment (an uncut run traces the record in memory at each commit), and it loads back.
set -u
sprout=$1; content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
script=$(dirname "$0")/new_game_and_month.scn

play() {  # play DATA_DIR [ENV=VALUE]...
  dir=$1; shift
  env "$@" "$sprout" --headless --seed 3 --data-dir "$dir" --content "$content" --script "$script" \
    >"$dir.out" 2>&1
}

mkdir "$work/uncut"
if ! play "$work/uncut" SPROUT_COMMIT_TRACE="$work/trace"; then
  echo "FAIL the uncut run"; tail -n 5 "$work/uncut.out"; exit 1
fi
commits=$(wc -l <"$work/trace")
echo "$commits commits"
[ "$commits" -ge 4 ] || { echo "FAIL too few commits to test"; exit 1; }

failures=0
n=1
while [ "$n" -le "$commits" ]; do
  dir="$work/kill$n"
  mkdir "$dir"
  play "$dir" SPROUT_KILL_AFTER_COMMIT="$n"
  status=$?
  printf 'check-save\npref playerInfo\npref 0FileString\npref clothesString\nquit\n' |
    "$sprout" --headless --data-dir "$dir" --content "$content" --script - >"$dir/check" 2>"$dir/check.err"
  check=$?
  flag=$(grep '^playerInfo' "$dir/check")
  slot=$(grep '^0FileString=' "$dir/check" | cut -d= -f2-)
  world=$(grep '^clothesString=' "$dir/check" | cut -d= -f2-)
  why=""
  if [ "$status" -ne 137 ]; then
    why="the run was not killed (status $status)"
  elif [ "$check" -ne 0 ]; then
    why=$(grep -E '^(FAIL|ERROR)' "$dir/check")
  elif [ "$flag" = "playerInfo=true" ]; then
    # The pair must be one the game held at a commit up to this one.
    if ! awk -F '\t' -v n="$n" -v s="$slot" -v w="$world" '$1 <= n && $2 == s && $3 == w { found = 1 }
                                                          END { exit !found }' "$work/trace"; then
      why="the saved strings are not from one moment: slot \"$slot\", world \"$world\""
    fi
  elif [ -n "$slot$world" ]; then
    why="strings saved without the flag"
  fi
  if [ -n "$why" ]; then
    echo "FAIL kill after commit $n: $why"
    failures=$((failures + 1))
  else
    echo "ok kill after commit $n: $(grep '^ok check-save' "$dir/check")"
  fi
  n=$((n + 1))
done
[ "$failures" -eq 0 ] && echo "0 failed" || echo "$failures failed"
[ "$failures" -eq 0 ]
