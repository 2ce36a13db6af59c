#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the program on the bundled sample data.
# Until the graphical program is in the build, this is the headless dump of a sample
# (options such as --period weekly are passed on to it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/vexlar --dump "$@" samples/ACME.CSV
