#!/usr/bin/env bash
# CI: the short forms of the robustness runs. Every fuzz harness over its corpus and for 30 s,
# 50 kills during the state files' writes, and a soak of 10 matches.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/fuzz.sh 30
scripts/kill-test.sh 50
scripts/soak.sh 10
