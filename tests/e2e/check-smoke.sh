#!/usr/bin/env bash
# The headless run starts, keeps its store across runs and rejects bad options.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --data-dir "$dir" --frames 60 --seed 7 | grep -q "headless run 1 finished 60 frames"
"$bin" --headless --data-dir "$dir" --frames 60 | grep -q "headless run 2 finished"
"$bin" --version | grep -q "^route62 "
"$bin" --help | grep -q -- "--data-dir"
if "$bin" --frames zero 2>/dev/null; then echo "FAIL: bad --frames accepted"; exit 1; fi
echo "smoke: 1 passed, 0 failed"
