#!/usr/bin/env bash
# Runs one script through the binary with a fresh data directory and a fixed seed.
set -euo pipefail
bin=$1
script=$2
dir=$(mktemp -d)
# The run's log file stays with the run.
export XDG_STATE_HOME="$dir/state"
trap 'rm -rf "$dir"' EXIT
exec "$bin" --script "$script" --data-dir "$dir" --seed 62
