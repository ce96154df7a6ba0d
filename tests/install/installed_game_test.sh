#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the demo script with the
# installed program, from a folder that is neither the build nor the source:
# the program must find its own assets, and the menus their entry and icon.
# Usage: installed_game_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/salon share/applications/salon.desktop \
    share/icons/hicolor/256x256/apps/salon.png share/salon/assets/arial.ttf; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
grep -qx "Exec=salon" "$prefix/share/applications/salon.desktop"
grep -qx "Icon=salon" "$prefix/share/applications/salon.desktop"

mkdir -p "$work/play/out/demo"
cd "$work/play"
"$prefix/bin/salon" --headless --script "$source/host/headless/demo.script" --log "$work/debug.log"
shots=$(grep -c '^shot ' "$source/host/headless/demo.script")
written=$(find out/demo -name '*.png' | wc -l)
[ "$written" -eq "$shots" ] || { echo "the demo wrote $written of $shots pictures" >&2; exit 1; }

# Moved elsewhere, the installed program still finds what is installed with it.
mv "$prefix" "$work/moved"
"$work/moved/bin/salon" --headless --seconds 1 --log "$work/debug.log"
