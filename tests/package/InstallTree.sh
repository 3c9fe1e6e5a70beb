#!/usr/bin/env bash
# Installs the build into a fresh prefix.   InstallTree.sh BUILD PREFIX
set -euo pipefail
rm -rf "$2"
cmake --install "$1" --prefix "$2"
