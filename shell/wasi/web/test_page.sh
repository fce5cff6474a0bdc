#!/bin/sh
# test_page.sh WASI_BUILD LINUX_BUILD
# The web page of WASI_BUILD in headless Chromium (Debian's chromium),
# driven by puppeteer-core from npm, which is installed into the build
# folder when missing (it downloads no browser).  The results are compared
# with what the Linux programs of LINUX_BUILD make; the screenshots stay in
# WASI_BUILD/web-test.
set -eu
wasi_build=$(cd "$1" && pwd)
linux_build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tools=$wasi_build/web-test
browser=${GLYPH_CHROMIUM:-/usr/bin/chromium}

if [ ! -x "$browser" ]; then
  echo "SKIPPED: no Chromium at $browser (Debian package chromium)"
  exit 77
fi
mkdir -p "$tools"
if [ ! -f "$tools/node_modules/puppeteer-core/package.json" ]; then
  echo "Installing puppeteer-core into $tools"
  (cd "$tools" && npm install --no-save --no-audit --no-fund --prefix . puppeteer-core@24)
fi
NODE_PATH=$tools/node_modules exec node "$here/test_page.mjs" \
  "$wasi_build/glyph-converters.html" "$linux_build/binglyph" "$linux_build/glyphbin" \
  "$browser" "$tools"
