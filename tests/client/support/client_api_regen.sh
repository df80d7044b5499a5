#!/usr/bin/env bash
# Fails when the checked-in client/generated/ differs from what the built
# engine writes now, and names the command that brings it up to date.
#   client_api_regen.sh source-dir bin-dir
set -uo pipefail
src=$1
bin=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$src/tools/regen_client_api.sh" "$bin" "$scratch" || exit 1
status=0
for f in zprotos.cpp zprotos.h zprotosdecl.h zprotosc.h zcmds.h zcmds.cpp; do
  if ! diff -u "$src/client/generated/$f" "$scratch/$f" | head -n 40; then :; fi
  cmp -s "$src/client/generated/$f" "$scratch/$f" || status=1
done
if [ $status -ne 0 ]; then
  echo "client/generated/ is out of date; regenerate it and commit the result:"
  echo "  tools/regen_client_api.sh $bin"
fi
exit $status
