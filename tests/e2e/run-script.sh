#!/usr/bin/env bash
# Runs one script through the binary with a fresh data directory and a fixed seed. The files of a
# directory beside the script named like it with `.data` (interstitial.data/ for
# interstitial.r62) are copied into the data directory first: the local services' files
# (vantor.json, adnetwork.json) a script is run against.
set -euo pipefail
bin=$1
script=$2
dir=$(mktemp -d)
# The run's log file stays with the run.
export XDG_STATE_HOME="$dir/state"
trap 'rm -rf "$dir"' EXIT
if [[ -d ${script%.r62}.data ]]; then cp -R "${script%.r62}.data/." "$dir/"; fi
"$bin" --script "$script" --data-dir "$dir" --seed 62
