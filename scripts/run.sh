#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo-school tool, writes the demo school when it
# is missing, and runs the program: on the base files given, or else on the demo school.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release zef zef_demo_ecole
demo="$PWD/build/demo/college-demo.zef"
if [ ! -f "$demo" ]; then
  mkdir -p "$(dirname "$demo")"
  build/release/tools/demo/zef_demo "$demo"
fi
if [ $# -gt 0 ]; then
  exec build/release/src/app/zef "$@"
fi
exec build/release/src/app/zef "$demo"
