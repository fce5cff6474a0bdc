#!/bin/sh
# test_page.sh PAGE.html LINUX_BUILD [PART]
# The web page in headless Chromium (Debian's chromium),
# driven by puppeteer-core from npm, which is installed into the build
# folder of the page when missing (it downloads no browser).  The results
# are compared with what the Linux programs of LINUX_BUILD make; the
# screenshots stay in web-test beside the page.  PART is main (by
# default), packed, reader, large or bench: see test_page.mjs.
set -eu
page=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
linux_build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tools=$(dirname "$page")/web-test
browser=${GLYPH_CHROMIUM:-/usr/bin/chromium}

if [ ! -x "$browser" ]; then
  echo "No Chromium at $browser: install the Debian package chromium" >&2
  exit 1
fi
mkdir -p "$tools"
if [ ! -f "$tools/node_modules/puppeteer-core/package.json" ]; then
  echo "Installing puppeteer-core into $tools"
  (cd "$tools" && npm install --no-save --no-audit --no-fund --prefix . puppeteer-core@24)
fi
exec node "$here/test_page.mjs" "$page" "$linux_build/binglyph" "$linux_build/glyphbin" \
  "$browser" "$tools" "${3:-main}"
