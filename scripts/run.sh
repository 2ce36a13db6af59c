#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the program with a sample chart open.
# Options are passed on to the program (scripts/run.sh --no-splash); more data
# files named here open as charts too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/vexlar "$@" samples/ACME.CSV
