#!/bin/sh
# package.sh COM_FOLDER SOURCE OUTPUT_FOLDER VERSION
# Makes the DOS release from the .COM files in COM_FOLDER: the zip
# glyph-converters-VERSION-dos.zip and the 1.44 MB floppy image
# glyph-converters-VERSION-dos.img, both holding BINGLYPH.COM,
# GLYPHBIN.COM, GLYPHPAK.COM, GLYPHUNP.COM, README.TXT and LICENSE.TXT (the
# texts with CR LF line ends), in OUTPUT_FOLDER.
#
# The same files give the same bytes on every run: every file is dated
# SOURCE_DATE_EPOCH (when unset, the time of the source's last commit, or
# else the present), times are taken in UTC, the members go in one fixed
# order, and the floppy's serial number is fixed.
set -eu
com=$1
source=$2
output=$3
version=$4
name=glyph-converters-$version-dos

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
TZ=UTC
export TZ

stage=$output/$name.stage
rm -rf "$stage"
mkdir -p "$stage"
cp "$com/BINGLYPH.COM" "$com/GLYPHBIN.COM" "$com/GLYPHPAK.COM" "$com/GLYPHUNP.COM" "$stage/"
sed 's/$/\r/' "$source/shell/dos/README.TXT" > "$stage/README.TXT"
sed 's/$/\r/' "$source/LICENSE" > "$stage/LICENSE.TXT"
members="BINGLYPH.COM GLYPHBIN.COM GLYPHPAK.COM GLYPHUNP.COM LICENSE.TXT README.TXT"
for member in $members; do
  chmod 644 "$stage/$member"
  touch -d "@$SOURCE_DATE_EPOCH" "$stage/$member"
done

# -X: no extra fields (Unix owners and times), so the zip holds only what
# DOS knows of a file.
rm -f "$output/$name.zip"
(cd "$stage" && zip -q -X -9 "../$name.zip" $members)

# mformat -C creates the image; mcopy -m keeps the files' dates.
rm -f "$output/$name.img"
mformat -i "$output/$name.img" -C -f 1440 -N 1A2B3C4D -v GLYPHCONV ::
for member in $members; do
  mcopy -i "$output/$name.img" -m "$stage/$member" "::$member"
done
rm -rf "$stage"
