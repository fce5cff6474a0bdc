// node build_page.mjs PAGE.html STYLE.css SCRIPT.js PACKED.js READER.js MODULE.wasm PORTABLE.wasm VERSION OUT.html
// Puts the style, the scripts (the page's, that of its packed text and
// that of its worker that reads files) and both modules (as base64: the one with
// vector instructions and the portable one) into the page, so that the one
// file needs nothing else.
import { readFileSync, writeFileSync } from 'node:fs';

const [page, style, script, packed, reader, module, portable, version, out] = process.argv.slice(2);
const parts = {
  '/*PAGE_STYLE*/': readFileSync(style, 'utf8'),
  '/*PAGE_SCRIPT*/': readFileSync(script, 'utf8'),
  '/*PACKED_SCRIPT*/': readFileSync(packed, 'utf8'),
  '/*READER_SCRIPT*/': readFileSync(reader, 'utf8'),
  '@MODULE_BASE64@': readFileSync(module).toString('base64'),
  '@PORTABLE_MODULE_BASE64@': readFileSync(portable).toString('base64'),
  '@VERSION@': version,
};
for (const [name, text] of Object.entries(parts))
  if (name.startsWith('/*') && /<\/(script|style)/i.test(text))
    throw new Error(`${name} would end its element early`);
let html = readFileSync(page, 'utf8');
for (const [name, text] of Object.entries(parts)) {
  if (!html.includes(name))
    throw new Error(`${page} has no ${name}`);
  html = html.split(name).join(text);
}
writeFileSync(out, html);
