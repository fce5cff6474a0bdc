#!/bin/sh
# uninstall.sh MANIFEST PREFIX [DESTDIR]
# Removes what an install listed in MANIFEST (the install_manifest.txt that
# `cmake --install` writes in the build folder), below DESTDIR when it is
# given, as `make install` put it there.  Every listed path must lie under
# PREFIX: a manifest of an install elsewhere is refused before anything is
# removed.  Folders left empty are removed too, up to DESTDIR when it is
# given, else up to PREFIX, which stays.  Files the install did not list
# are left alone.  (CMake ends the manifest without a line feed.)
set -eu
manifest=$1
prefix=${2%/}
destdir=${3:-}
destdir=${destdir%/}

if [ ! -f "$manifest" ]; then
  echo "$manifest does not exist: nothing was installed from this build folder" >&2
  exit 1
fi
outside=$(awk -v under="$prefix/" 'index($0, under) != 1' "$manifest")
if [ -n "$outside" ]; then
  echo "$manifest lists files outside PREFIX=$prefix:" >&2
  echo "$outside" | sed 's/^/    /' >&2
  echo "give the PREFIX of that install (and its DESTDIR), or install again with these" >&2
  exit 1
fi

if [ -n "$destdir" ]; then
  top=$destdir
else
  top=$prefix
fi
while IFS= read -r path || [ -n "$path" ]; do
  [ -n "$path" ] || continue
  target=$destdir$path
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f "$target"
    echo "-- Removed: $target"
  fi
  # The folders that held it, as long as they are empty.
  folder=$(dirname "$target")
  while [ "$folder" != "$top" ] && [ "${folder#"$top"/}" != "$folder" ] &&
        rmdir "$folder" 2>/dev/null; do
    folder=$(dirname "$folder")
  done
done < "$manifest"
