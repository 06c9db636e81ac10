#!/bin/sh
# Fails when the program needs a glibc newer than MAX (it would not start on older distributions),
# naming the symbols that do.
#   glibc_check.sh PROGRAM MAX        (MAX like 2.34)
set -u
program=$1 max=$2
symbols=$(objdump -T "$program") || { echo "FAIL: objdump -T $program"; exit 1; }
newer=$(printf '%s\n' "$symbols" | grep -o 'GLIBC_[0-9][0-9.]*[^ ]* .*' |
        awk -v max="$max" '{
          ver = $1; gsub(/[()]/, "", ver); split(substr(ver, 7), v, "."); split(max, m, ".");
          if (v[1] + 0 > m[1] + 0 || (v[1] + 0 == m[1] + 0 && v[2] + 0 > m[2] + 0)) print ver, $NF
        }')
if [ -n "$newer" ]; then
  echo "FAIL: symbols needing a glibc newer than $max:"
  printf '%s\n' "$newer"
  exit 1
fi
echo "ok: nothing needs a glibc newer than $max"
