#!/bin/sh
# Writes docs/reference/ again from the engine's help (after a command's
# arguments or description changed): builds the test that compares the pages
# in the given tree (default build-check) and runs it in update mode.
set -e
cd "$(dirname "$0")/.."
tree=${1:-build-check}
ninja -C "$tree" commands_dispatch
ZORV_UPDATE_REFERENCE=1 ZORV_SOURCE_DIR=$(pwd) "$tree/tests/commands_dispatch" \
  --gtest_filter='CommandReference.MarkdownPagesAreTheHelpOfEveryCommand'
