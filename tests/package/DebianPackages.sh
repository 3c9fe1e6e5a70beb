#!/usr/bin/env bash
# Builds the Debian packages from the build with CPack, has lintian look at them, and unpacks them
# into a root of their own.   DebianPackages.sh BUILD OUT
set -euo pipefail
build=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out/packages"
packages=("$out"/packages/*.deb)
for package in "${packages[@]}"; do
  dpkg-deb --info "$package"
  dpkg-deb --contents "$package"
done
lintian --fail-on error --tag-display-limit 0 "${packages[@]}"
for package in "${packages[@]}"; do dpkg-deb -x "$package" "$out/root"; done
