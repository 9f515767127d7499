#!/usr/bin/env bash
# Renders level 2 mid-game and its win screen offscreen (the level screenshot test) and copies the two pictures
# into docs/. Run from the repository root after `make test` (or any configure of build/test):
#   bash scripts/level-screenshots.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build/test}"
cmake --build "$build" --target level_screenshot_tests
"$build/tests/play/shots/level_screenshot_tests"
mkdir -p docs
for name in level-02-midgame level-02-win; do
  cp "$build/tests/play/shots/$name.png" "docs/$name.png"
  echo "docs/$name.png"
done
