#!/usr/bin/env bash
# The code of a documentation page, as the page has it, for the tests that build and run it.
#   CodeBlocks.sh files PAGE FOLDER   writes each fenced block whose first line is a comment that
#                                     names a file ("// main.cpp", "# CMakeLists.txt",
#                                     "; german.lng") to FOLDER/that file
#   CodeBlocks.sh commands PAGE       prints the lines of the page's ```sh blocks, in order
# Either fails when the page has no such block.
set -euo pipefail
mode=$1 page=$2
case "$mode" in
  files)
    folder=$3
    mkdir -p "$folder"
    written=$(awk -v folder="$folder" '
      /^```/ {
        if (inBlock) { if (file != "") close(file); inBlock = 0; file = "" }
        else { inBlock = 1; first = 1 }
        next
      }
      inBlock && first {
        first = 0
        if (match($0, /^(\/\/|#|;) [A-Za-z0-9_.-]+\.[A-Za-z]+$/)) {
          name = $0; sub(/^[^ ]+ /, "", name)
          file = folder "/" name
          print name
          printf "" > file
        }
      }
      inBlock && file != "" { print >> file }
    ' "$page")
    [ -n "$written" ] || { echo "$page has no block that names its file" >&2; exit 1; }
    echo "$written"
    ;;
  commands)
    commands=$(awk '/^```sh$/ { inBlock = 1; next } /^```/ { inBlock = 0; next } inBlock' "$page")
    [ -n "$commands" ] || { echo "$page has no \`\`\`sh block" >&2; exit 1; }
    printf '%s\n' "$commands"
    ;;
  *)
    echo "usage: CodeBlocks.sh files PAGE FOLDER | commands PAGE" >&2
    exit 2
    ;;
esac
