#!/bin/sh
# Runs the JNI check: JAVA CLASSES GAME_LIB PROBE_LIB SCRATCH. Passes when the check reports success and
# the host's activity callback printed its line.
set -u
java=$1 classes=$2 game=$3 probe=$4 scratch=$5
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$java" -Xcheck:jni -cp "$classes" com.quorin.JniCheck "$game" "$probe" "$scratch" 2>&1)
status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || exit 1
printf '%s\n' "$out" | grep -q "^active call back ok$" || { echo "FAIL: no activity callback line"; exit 1; }
printf '%s\n' "$out" | grep -q "^jni bridge ok$" || exit 1
