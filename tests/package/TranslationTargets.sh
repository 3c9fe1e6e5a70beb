#!/usr/bin/env bash
# The translators' build targets of vadilanguage_add_translations, on a copy of examples/hello built
# against the installed package: hello_extract writes the template, hello_status and hello_update
# leave files that are up to date as they are, and a text added to the window reaches both
# language files as a line to translate, which status counts as missing.
#   TranslationTargets.sh EXAMPLE WORK PREFIX GENERATOR [cmake options...]
set -euo pipefail
example=$1 work=$2 prefix=$3 generator=$4
shift 4
rm -rf "$work" && mkdir -p "$work"
cp -r "$example" "$work/hello"
source=$work/hello build=$work/build
cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" "$@" > "$work/configure.log"

fail() { echo "$*" >&2; exit 1; }
expect_line() { grep -qxF -- "$2" "$1" || fail "$1 has no line '$2':"$'\n'"$(cat "$1")"; }

cmake --build "$build" --target hello_extract
template=$build/hello_template.lng
expect_line "$template" "; HelloWindow.dfm: frmHello"
expect_line "$template" "frmHello.btnGreet.Caption=Greet"
expect_line "$template" "Greeting=Hello"

cp -r "$source/lang" "$work/before"
cmake --build "$build" --target hello_update
diff -r "$work/before" "$source/lang" || fail "hello_update changed files that were up to date"
cmake --build "$build" --target hello_status > "$work/status.log"
grep -Eq 'german\.lng +6 +6 +0 +0 +0 +0 +0 +100\.0%' "$work/status.log" || fail "hello_status: $(cat "$work/status.log")"

# A new label in the window.
sed -i 's/^  object VadiLanguage1: TVadiLanguage$/  object lblHint: TLabel\n    Caption = '"'"'Type your name'"'"'\n  end\n&/' \
  "$source/HelloWindow.dfm"
grep -q lblHint "$source/HelloWindow.dfm" || fail "the test could not add a label to HelloWindow.dfm"
cmake --build "$build" --target hello_update
for language in english german; do
  expect_line "$source/lang/$language.lng" ";? frmHello.lblHint.Caption=Type your name"
done
cmake --build "$build" --target hello_status > "$work/status.log"
grep -Eq 'german\.lng +7 +6 +0 +0 +0 +1 +0 ' "$work/status.log" || fail "hello_status after the new label: $(cat "$work/status.log")"
