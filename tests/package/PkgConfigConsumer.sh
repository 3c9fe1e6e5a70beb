#!/usr/bin/env bash
# Uses an installed VadiLanguage through its pkg-config files alone, as a build without CMake does:
# every installed header compiles with the flags of the libraries, and a program that names
# TVadiLanguage only in a stored form links against the translator and still creates one.
#   PkgConfigConsumer.sh PREFIX PROGRAM.cpp BINARY CXX VERSION
set -euo pipefail
prefix=$1 program=$2 binary=$3 cxx=$4 version=$5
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

# shellcheck disable=SC2046
"$cxx" -o "$binary/translator_by_name" "$program" $(pkg-config --cflags --libs vadilanguage-translator)
"$binary/translator_by_name"
