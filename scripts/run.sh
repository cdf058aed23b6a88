#!/usr/bin/env bash
# Builds everything, starts the converter simulator on a pseudo-terminal and the tool on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/app/quorvane2
