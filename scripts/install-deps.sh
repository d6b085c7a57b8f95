#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those that are missing.
# clang builds the sanitizer configuration (it compiles it in half the time GCC takes) and the fuzz
# targets; the optional argument "fuzz" is kept for the fuzzing script and adds nothing now.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang-format clang libclang-rt-14-dev
  qt6-base-dev libicu-dev libxml2-dev libxslt1-dev libzip-dev libcurl4-openssl-dev zlib1g-dev
  libhunspell-dev hunspell-fr libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 xvfb xauth poppler-utils
)
case "${1:-}" in
  "") ;;
  fuzz) ;;
  *) echo "usage: $0 [fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
