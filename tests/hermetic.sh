#!/usr/bin/env bash
# Runs a test program as someone would by hand: with HOME at a folder of its own and no XDG folders
# set. Passes when the program passes, leaves nothing in that home and removes everything it made in
# the temporary folder.
#   hermetic.sh PROGRAM [ARGUMENT...]
set -euo pipefail
watched=$(mktemp -d)
trap 'rm -rf "$watched"' EXIT
mkdir "$watched/home" "$watched/tmp"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
    HOME="$watched/home" TMPDIR="$watched/tmp" "$@"
if left=$(find "$watched/home" "$watched/tmp" -mindepth 1 | sed "s|^$watched/||") && [ -n "$left" ]; then
    echo "the program left behind:"
    echo "$left"
    exit 1
fi
