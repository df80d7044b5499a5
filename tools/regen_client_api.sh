#!/usr/bin/env bash
# Regenerates the client library's command API sources with the built
# launcher and engine: the exported wrappers (zprotos.cpp), the member forms
# of Zorv::Protos (zprotos.h), the wrapper declarations (zprotosdecl.h) and
# their C view (zprotosc.h), and the keyword enums (zcmds.h, zcmds.cpp).
#
#   tools/regen_client_api.sh [bin-dir [out-dir]]
#
# bin-dir holds zorv3l_64 and zorv3_64.so (or the _32 files) (default build/bin); out-dir
# defaults to client/generated. A change to a command's arguments must
# regenerate these files in the same commit (ctest client_api_regen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out=${2:-$root/client/generated}
mkdir -p "$out"
out=$(cd "$out" && pwd)
launcher="$bin/zorv3l_64"
# A 32-bit tree's launcher writes the same files.
[ -x "$launcher" ] || [ ! -x "$bin/zorv3l_32" ] || launcher="$bin/zorv3l_32"
[ -x "$launcher" ] || { echo "!!! $launcher not found: build the launcher and the engine first" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# flags file: 0x1a exports, 0x18 member forms, 0x38 declarations,
# 0x1 keyword enums, 0x3 their string tables and operators.
for job in "26 zprotos.cpp" "24 zprotos.h" "56 zprotosdecl.h" "1 zcmds.h" "3 zcmds.cpp"; do
  set -- $job
  (cd "$scratch" && "$launcher" -l "$bin/" -c "commandsprotos 2,$1,'$2';" </dev/null >"$scratch/log" 2>&1) || {
    cat "$scratch/log" >&2; echo "!!! generating $2 failed" >&2; exit 1; }
  [ -s "$scratch/$2" ] || { cat "$scratch/log" >&2; echo "!!! $2 was not written" >&2; exit 1; }
done

# The C view: the same declarations with the records taken by pointer under
# their C names.
{
  echo "/* C view of zprotosdecl.h, written by tools/regen_client_api.sh. */"
  sed -E -e 's/ZORV_COMMANDS_PROTOS_DECLARE_H/ZORV_COMMANDS_PROTOS_C_H/' \
         -e '/^using namespace Zorv;$/d' \
         -e 's/\b(VarLen)?(Double|Vector|Axes|CoordSys|Symbol)& /Zorv\1\2* /g' \
         -e 's/\b(Mesh|Bitmap|VertexMap)Symbol& /Zorv\1Symbol* /g' \
         "$scratch/zprotosdecl.h"
} >"$scratch/zprotosc.h"

for f in zprotos.cpp zprotos.h zprotosdecl.h zprotosc.h zcmds.h zcmds.cpp; do
  cp "$scratch/$f" "$out/$f"
done
