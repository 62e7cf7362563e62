#!/usr/bin/env bash
# Builds the program and starts it. With no display, set QT_QPA_PLATFORM=offscreen
# or run it under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${BUILD_DIR:-build}/app/VortTool" "$@"
