#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the program on the bundled sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/vexlar "$@" samples/*.CSV
