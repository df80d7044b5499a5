#!/usr/bin/env bash
# Fails when the checked-in client/generated/ differs from what the built
# engine writes now, and names the command that brings it up to date; and
# when the prototype header a user generates does not compile.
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
# The prototype header as a user asks for it ("commandsProtos 2,0,…")
# compiles against the client's support header.
launcher="$bin/zorv3l_64"
[ -x "$launcher" ] || launcher="$bin/zorv3l_32"
if ! (cd "$scratch" && "$launcher" -l "$bin/" -c "commandsProtos 2,0,'user.h';" >/dev/null &&
      echo '#include "user.h"' > user.cpp &&
      ${CXX:-g++} -std=c++17 -fsyntax-only -I"$src/client/generated" -I"$src" user.cpp); then
  echo "!!! the header of commandsProtos 2,0 does not compile"
  exit 1
fi
exit $status
