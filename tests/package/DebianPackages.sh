#!/usr/bin/env bash
# Builds the Debian packages from the build with CPack, has lintian look at them, and unpacks them
# into a root of their own; the -dev package must depend on the Debian package that holds the Qt
# CMake package the build used.   DebianPackages.sh BUILD OUT QT6WIDGETS_DIR
set -euo pipefail
build=$1 out=$2 qt=$3
rm -rf "$out" && mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out/packages"
packages=("$out"/packages/*.deb)
for package in "${packages[@]}"; do
  dpkg-deb --info "$package"
  dpkg-deb --contents "$package"
done
qtPackage=$(dpkg-query --search "$(realpath "$qt/Qt6WidgetsConfig.cmake")" | sed 's/[:,].*//')
devDepends=$(dpkg-deb --field "$out"/packages/libvadilanguage-dev_*.deb Depends)
case ", $devDepends," in
  *", $qtPackage ("*) ;;
  *) echo "libvadilanguage-dev depends on '$devDepends', not on $qtPackage" >&2; exit 1 ;;
esac
lintian --fail-on error --tag-display-limit 0 "${packages[@]}"
for package in "${packages[@]}"; do dpkg-deb -x "$package" "$out/root"; done
