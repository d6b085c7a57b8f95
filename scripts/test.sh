#!/usr/bin/env bash
# Installs what is missing, builds every test under AddressSanitizer and UBSan, and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh asan
jobs="$(nproc)"
ctest --preset asan -j "$jobs"
