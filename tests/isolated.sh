#!/bin/sh
# Runs a test command with a home, data and pictures folder of its own, removed afterwards, so no test
# reads or writes the user's saves or pictures: isolated.sh COMMAND [ARG...]
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/sprout-test.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
HOME="$home"
XDG_DATA_HOME="$home/data"
XDG_CONFIG_HOME="$home/config"
XDG_PICTURES_DIR="$home/pictures"
export HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_PICTURES_DIR
"$@"
