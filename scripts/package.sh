#!/usr/bin/env bash
# Builds the Debian package build/qorvan_<version>_amd64.deb (another build folder: QORVAN_BUILD_DIR)
# and prints its path; what the build says goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
build=${QORVAN_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja >&2
cmake --build "$build" -j "$(nproc)" --target qorvan qorvan_package_files >&2
cd "$build"
out=$(cpack -G DEB --config CPackConfig.cmake)
deb=$(printf '%s\n' "$out" | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  printf '%s\n' "$out" >&2
  echo "package.sh: no package was made" >&2
  exit 1
fi
echo "$deb"
