#!/bin/sh
# Builds the picture generator outside the project build, runs it once and removes it again.
set -e
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
g++ -std=c++17 -O1 -fPIC -o "$tmp/mkpictures" "$here/mkpictures.cpp" -I"$here" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/mkpictures" "$here/../images"
rm -rf "$tmp"
