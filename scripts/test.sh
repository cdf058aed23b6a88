#!/usr/bin/env bash
# Builds everything and runs every test; then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and every fuzz target for a minute (see fuzz/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/sanitizers.sh
bash scripts/fuzz.sh
