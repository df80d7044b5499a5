#!/usr/bin/env bash
# Installs the zorv add-on into the user's Blender and enables it:
#
#   hosts/blender/install.sh [--link] [--zip FILE] [BINDIR]
#
# BINDIR is the folder of zorv3c_64.so (default: build-rel/bin, else
# build/bin, of this repository); the add-on's preferences keep it. Without
# options the add-on is installed as Blender installs a zip file (a copy);
# --link links this folder instead, so a change here shows at the next start;
# --zip FILE only writes the installable zip file (Edit > Preferences >
# Add-ons > Install... takes it).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
mode=copy
zip=""
bindir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --link) mode=link ;;
    --zip) zip="$2"; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    -*) echo "install.sh: unknown option $1" >&2; exit 2 ;;
    *) bindir="$1" ;;
  esac
  shift
done

make_zip() {
  python3 - "$here" "$1" <<'PY'
import os, sys, zipfile
here, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    for dirpath, dirnames, filenames in os.walk(os.path.join(here, "zorv_blender")):
        dirnames[:] = [d for d in dirnames if d != "__pycache__"]
        for f in filenames:
            if f.endswith(".py"):
                full = os.path.join(dirpath, f)
                z.write(full, os.path.relpath(full, here))
PY
}

if [ -n "$zip" ]; then
  make_zip "$zip"
  echo "wrote $zip"
  exit 0
fi
if [ -z "$bindir" ]; then
  for d in "$root/build-rel/bin" "$root/build/bin"; do
    if [ -f "$d/zorv3c_64.so" ]; then bindir="$d"; break; fi
  done
fi
if [ -z "$bindir" ] || [ ! -f "$bindir/zorv3c_64.so" ]; then
  echo "install.sh: no zorv3c_64.so in ${bindir:-build-rel/bin or build/bin}: build first or name the folder" >&2
  exit 1
fi
if [ ! -f "$bindir/zorvblender_64.so" ]; then
  echo "install.sh: $bindir has no zorvblender_64.so (build the target zorvblender_64)" >&2
  exit 1
fi
bindir="$(cd "$bindir" && pwd)"
command -v blender >/dev/null || { echo "install.sh: blender is not installed" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
make_zip "$tmp/zorv_blender.zip"
blender -b --python-exit-code 1 --python-expr "
import bpy, os, sys
mode, zipfile, folder, bindir = '$mode', '$tmp/zorv_blender.zip', '$here/zorv_blender', '$bindir'
if mode == 'link':
    addons = bpy.utils.user_resource('SCRIPTS', path='addons', create=True)
    target = os.path.join(addons, 'zorv_blender')
    if os.path.islink(target) or os.path.isfile(target):
        os.remove(target)
    elif os.path.isdir(target):
        sys.exit('a copy of the add-on is installed at ' + target + ': remove it first')
    os.symlink(folder, target)
    bpy.utils.refresh_script_paths()
else:
    # What Blender's Install operator does with a zip file, without its
    # chatter on a first install: the copy goes into the add-ons folder.
    import shutil, zipfile as zf
    addons = bpy.utils.user_resource('SCRIPTS', path='addons', create=True)
    target = os.path.join(addons, 'zorv_blender')
    if os.path.islink(target) or os.path.isfile(target):
        os.remove(target)
    elif os.path.isdir(target):
        shutil.rmtree(target)
    with zf.ZipFile(zipfile) as z:
        z.extractall(addons)
    bpy.utils.refresh_script_paths()
bpy.ops.preferences.addon_enable(module='zorv_blender')
bpy.context.preferences.addons['zorv_blender'].preferences.library_dir = bindir
bpy.context.preferences.use_preferences_save = True
bpy.ops.wm.save_userpref()
print('zorv add-on installed (' + mode + '), client library folder ' + bindir)
" 2>&1 | grep -v "^Blender\|^Read prefs\|^$" || true
