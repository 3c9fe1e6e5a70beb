#!/usr/bin/env bash
# Builds and tests the program of a documentation page, from the files its code blocks name, against
# an installed VadiLanguage.   BuildPageProgram.sh PAGE WORK PREFIX GENERATOR [cmake options...]
set -euo pipefail
page=$1 work=$2
shift 2
here=$(dirname "$0")
rm -rf "$work"
"$here/CodeBlocks.sh" files "$page" "$work/source"
"$here/BuildExample.sh" "$work/source" "$work/build" "$@"
