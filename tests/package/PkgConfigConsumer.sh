#!/usr/bin/env bash
# Uses an installed VadiLanguage through its pkg-config files alone, as a build without CMake does:
# every installed header compiles with the flags of the libraries, and each program (one that names
# TVadiLanguage only in a stored form, one that creates it in code) links against the translator
# and runs.
#   PkgConfigConsumer.sh PREFIX BINARY CXX VERSION PROGRAM.cpp...
set -euo pipefail
prefix=$1 binary=$2 cxx=$3 version=$4
shift 4
rm -rf "$binary" && mkdir -p "$binary"
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name vadilanguage-core.pc)")
export PKG_CONFIG_PATH

for module in vadilanguage-core vadilanguage-translator vadilanguage-visual vadilanguage-qt; do
  found=$(pkg-config --modversion "$module")
  [ "$found" = "$version" ] || { echo "$module reports version '$found', not $version" >&2; exit 1; }
done

headers="$binary/AllHeaders.cpp"
(cd "$prefix/include" && find vadilanguage -name '*.h' | sort | sed 's/.*/#include <&>/') > "$headers"
[ -s "$headers" ] || { echo "no headers under $prefix/include/vadilanguage" >&2; exit 1; }
# shellcheck disable=SC2046
"$cxx" -fsyntax-only $(pkg-config --cflags vadilanguage-visual vadilanguage-translator vadilanguage-qt) "$headers"

for program in "$@"; do
  executable="$binary/$(basename "$program" .cpp)"
  # shellcheck disable=SC2046
  "$cxx" -o "$executable" "$program" $(pkg-config --cflags --libs vadilanguage-translator)
  "$executable"
done
