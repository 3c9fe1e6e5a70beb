#!/usr/bin/env bash
# Builds the Debian packages from the build with CPack, has lintian look at them, and unpacks them:
# all of them into root/, and libvadilanguage-dev alone into root-dev/, as a consumer without Qt
# has it. libvadilanguage-dev must not depend on Qt; libvadilanguage-qt-dev must depend on the
# Debian package that holds the Qt CMake package the build used.
#   DebianPackages.sh BUILD OUT QT6WIDGETS_DIR
set -euo pipefail
build=$1 out=$2 qt=$3
rm -rf "$out" && mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out/packages"
packages=("$out"/packages/*.deb)
for package in "${packages[@]}"; do
  dpkg-deb --info "$package"
  dpkg-deb --contents "$package"
done

depends() { dpkg-deb --field "$out"/packages/"$1"_*.deb Depends; }
qtPackage=$(dpkg-query --search "$(realpath "$qt/Qt6WidgetsConfig.cmake")" | sed 's/[:,].*//')
case ", $(depends libvadilanguage-qt-dev)," in
  *", $qtPackage ("*) ;;
  *) echo "libvadilanguage-qt-dev depends on '$(depends libvadilanguage-qt-dev)', not on $qtPackage" >&2; exit 1 ;;
esac
case "$(depends libvadilanguage-dev)" in
  *qt*) echo "libvadilanguage-dev depends on Qt: $(depends libvadilanguage-dev)" >&2; exit 1 ;;
esac

# Every tag, informational and pedantic ones too, is shown; errors and warnings fail, and so does
# any tag of the hardening Debian expects.
lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "${packages[@]}" | tee "$out/lintian.txt"
if grep -E ': hardening-' "$out/lintian.txt"; then
  echo "lintian reports missing hardening" >&2
  exit 1
fi

for package in "${packages[@]}"; do dpkg-deb -x "$package" "$out/root"; done
dpkg-deb -x "$out"/packages/libvadilanguage-dev_*.deb "$out/root-dev"
