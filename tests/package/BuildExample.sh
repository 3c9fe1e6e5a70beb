#!/usr/bin/env bash
# Configures, builds and tests a consumer of VadiLanguage in a fresh folder.
#   BuildExample.sh SOURCE BINARY PREFIX GENERATOR [cmake options...]
# With a PREFIX, the package must be found there and nowhere else. With EXPECT set, what
# configuring and building print must match that extended regular expression.
set -euo pipefail
source=$1 binary=$2 prefix=$3 generator=$4
shift 4
rm -rf "$binary"
mkdir -p "$binary"
log="$binary.log"
options=(-S "$source" -B "$binary" -G "$generator" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "$@")
[ -z "$prefix" ] || options+=(-DCMAKE_PREFIX_PATH="$prefix")
cmake "${options[@]}" 2>&1 | tee "$log"
if [ -n "$prefix" ]; then
  found=$(sed -n 's/^VadiLanguage_DIR:PATH=//p' "$binary/CMakeCache.txt")
  case "$found" in
    "$prefix"/*) echo "VadiLanguage found in $found" ;;
    *) echo "VadiLanguage was found in '$found', not under $prefix" >&2; exit 1 ;;
  esac
fi
cmake --build "$binary" 2>&1 | tee -a "$log"
if [ -n "${EXPECT:-}" ] && ! tr '\n' ' ' < "$log" | tr -s ' ' | grep -Eq "$EXPECT"; then
  echo "configuring and building did not print what was expected: $EXPECT" >&2
  exit 1
fi
ctest --test-dir "$binary" --output-on-failure --no-tests=error
