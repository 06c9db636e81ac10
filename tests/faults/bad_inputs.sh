#!/bin/sh
# bad_inputs.sh SPROUT SPROUT_DATA CONTENT
# Bad input from outside gives a log line and a safe outcome: a corrupt preference store (with and
# without a last good copy), a full disk,
# a truncated data file, an event script with a bad jump, a second game on a folder another one holds.
set -u
sprout=$1; data_tool=$2; content=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0

# check NAME: the last run exited 0 (its script's expect-log lines found the log lines it wants).
check() {
  if [ "$status" -ne 0 ]; then
    echo "FAIL $1: exit $status"; sed 's/^/  /' "$work/out" | tail -n 5; failures=$((failures + 1)); return
  fi
  echo "ok $1"
}

run() {  # run DATA_DIR CONTENT_OVERLAY SCRIPT_TEXT
  printf '%s\n' "$3" | "$sprout" --headless --data-dir "$1" --content "$2" --script - >"$work/out" 2>/dev/null
  status=$?
}

# A corrupt store: copied aside with a log line, the game starts fresh and can save again.
mkdir -p "$work/store" "$work/none"
printf 'new-game\nset-player coins 777\nquit\n' |
  "$sprout" --headless --data-dir "$work/store" --content "$content" --script - >/dev/null 2>&1
head -c 300 /dev/urandom >"$work/store/prefs.db"
run "$work/store" "$content" "advance 2
expect-log starting empty
expect-picture button_newgame.png
new-game
check-save
quit"
check "corrupt preference store"
if ! ls "$work/store"/prefs.db.broken-* >/dev/null 2>&1; then
  echo "FAIL corrupt preference store: the broken store was not kept aside"; failures=$((failures + 1))
fi

# A corrupt store with a last good copy (taken at the end of month 1): the copy takes its place, the
# title says which month came back, and that save loads.
mkdir -p "$work/restore"
printf 'new-game\nnext-month\nset-player coins 555\nquit\n' |
  "$sprout" --headless --data-dir "$work/restore" --content "$content" --script - >/dev/null 2>&1
head -c 300 /dev/urandom >"$work/restore/prefs.db"
run "$work/restore" "$content" "advance 3
expect-text 存档受损，已恢复到第1年2月初的存档。
check-save
expect-player coins 3000
quit"
check "corrupt store with a last good copy" "restored the last good copy"

# A full disk (the store may not grow past two pages): the month's save fails with a notice, and the
# disk keeps the last good save, which check-save reads back.
mkdir -p "$work/full"
printf 'new-game\nnext-month\nquit\n' |
  "$sprout" --headless --data-dir "$work/full" --content "$content" --script - >/dev/null 2>&1
long=$(awk 'BEGIN { while (n++ < 3000) printf "长" }')
printf 'advance 3\ntap-picture button_continue.png\nadvance 3\nset-player kidName %s\nnext-month\nadvance 0.5
expect-text 保存失败，磁盘可能已满；上次的存档仍在。\ncheck-save\nquit\n' "$long" |
  SPROUT_STORE_PAGES=2 "$sprout" --headless --data-dir "$work/full" --content "$content" --script - \
  >"$work/out" 2>"$work/err"
status=$?
check "full disk" "a change was not saved (database or disk is full)"
if ! grep -q "^ok check-save year 1 month 2" "$work/out"; then
  echo "FAIL full disk: the last good save is not what the disk holds"; grep "check-save" "$work/out"
  failures=$((failures + 1))
fi

# A truncated data file (the reward table cut in the middle): the game goes on with what it read.
mkdir -p "$work/trunc" "$work/d2"
size=$(wc -c <"$content/reward.csv")
head -c $((size / 2)) "$content/reward.csv" >"$work/trunc/reward.csv"
run "$work/d2" "$work/trunc" "new-game
set-player seenEvents +7
set-player coins 3000
plan 1 33 51
goto month
play-month 600 random
expect-picture monthcou.png
check-save
quit"
status_trunc=$status
if [ "$status_trunc" -eq 0 ]; then echo "ok truncated data file"; else
  echo "FAIL truncated data file: exit $status_trunc"; tail -n 5 "$work/out"; failures=$((failures + 1)); fi

# An event script that jumps past its last row: a log line, the event ends, the game goes on.
mkdir -p "$work/jump" "$work/d3"
printf 'r1,music,0,,41\r\nr2,music,9,,42\r\nr3,fin,0,,\r\n' >"$work/jump.plain"
"$data_tool" pack "$work/jump.plain" "$work/jump/2.csv" >/dev/null
printf 'advance 2\nfinish-events 60 first\nadvance 2\nexpect-event none\nexpect-log beyond the last row\nquit\n' |
  "$sprout" --headless --data-dir "$work/d3" --content "$work/jump" --event 2 --script - >"$work/out" 2>/dev/null
status=$?
check "event script with a bad jump"

# Two games on one data folder: the second is refused with a message and saves nothing; once the first
# has ended, the folder is free again.
mkdir -p "$work/shared"
mkfifo "$work/first.in"
"$sprout" --headless --data-dir "$work/shared" --content "$content" --script - <"$work/first.in" \
  >/dev/null 2>&1 &
first=$!
exec 3>"$work/first.in"  # the first game reads on until this closes
sleep 1
printf 'new-game\nquit\n' |
  "$sprout" --headless --data-dir "$work/shared" --content "$content" --script - >"$work/out" 2>"$work/err"
status=$?
exec 3>&-
wait "$first" 2>/dev/null
if [ "$status" -eq 3 ] && grep -q "another game is already playing from the data folder" "$work/err"; then
  echo "ok second game on one data folder"
else
  echo "FAIL second game on one data folder: exit $status"; cat "$work/err"; failures=$((failures + 1))
fi
printf 'advance 1\nquit\n' | "$sprout" --headless --data-dir "$work/shared" --content "$content" --script - \
  >"$work/out" 2>&1
status=$?
check "data folder free after the first game ended"

[ "$failures" -eq 0 ] && echo "0 failed" || echo "$failures failed"
[ "$failures" -eq 0 ]
