// node test_page.mjs PAGE.html BINGLYPH GLYPHBIN CHROMIUM WORK_FOLDER
// Drives the page in headless Chromium as a user would: files chosen,
// glyph text opened or pasted, results saved through the browser's
// downloads, and compares every saved file with what the Linux programs
// make of the same input.  Screenshots of both panes stay in WORK_FOLDER.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [pagePath, binglyph, glyphbin, chromium, work] = process.argv.slice(2);
const require = createRequire(path.join(work, 'node_modules') + '/');
const puppeteer = require('puppeteer-core');

const CHUNK = 48 * 16384;  // bytes the page encodes per chunk
const LARGE = 100 * 1024 * 1024;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glyph_web.'));
const downloads = path.join(scratch, 'downloads');
fs.mkdirSync(downloads);
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok)
    ++failures;
}

// Bytes that look like no pattern, the same on every run.
function sample(size, seed) {
  const bytes = Buffer.alloc(size);
  let state = seed >>> 0 || 1;
  for (let i = 0; i < size; ++i) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}

// What the Linux program makes of the file: the output file's bytes.
function linux(program, input) {
  const output = `${input}.linux`;
  const run = spawnSync(program, [input, output], { stdio: ['ignore', 'ignore', 'inherit'] });
  if (run.status !== 0)
    throw new Error(`${program} ${input}: status ${run.status}`);
  return fs.readFileSync(output);
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i)
    if (a[i] !== b[i])
      return i;
  return a.length === b.length ? -1 : n;
}

function same(got, expected, what) {
  const at = firstDifference(got, expected);
  check(at < 0, at < 0 ? what : `${what}: ${got.length} bytes against ${expected.length}, first difference at ${at}`);
}

// Puppeteer adds --headless itself, with its other defaults.
const args = [
  '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(scratch, 'profile')}`,
];
if (process.getuid && process.getuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, args, protocolTimeout: 600000,
});
const session = await browser.target().createCDPSession();
await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
const finished = new Map();
session.on('Browser.downloadWillBegin', (event) => finished.set(event.guid, { name: event.suggestedFilename }));
session.on('Browser.downloadProgress', (event) => {
  const entry = finished.get(event.guid);
  if (entry && (event.state === 'completed' || event.state === 'canceled'))
    entry.state = event.state;
});

await browser.defaultBrowserContext().overridePermissions('file://', ['clipboard-read', 'clipboard-write']);
const page = await browser.newPage();
// Everything the page asks for: it must need nothing but its own file.
const requests = [];
page.on('request', (request) => requests.push(request.url()));
const pageUrl = `file://${pagePath}`;

async function openPage() {
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 10000 });
}

// What the page's script still holds once garbage is collected: its heap
// and the memory of its array buffers (the module's memory among them),
// in MiB.  The chunks read and converted are garbage by then.
async function heldMiB() {
  const client = await page.createCDPSession();
  await client.send('HeapProfiler.collectGarbage');
  const usage = await client.send('Runtime.getHeapUsage');
  await client.detach();
  return (usage.usedSize + (usage.backingStorageSize ?? 0)) / 1048576;
}

// Clicks a save button and returns the bytes of the file the browser saved.
async function saved(button, name) {
  const before = new Set(finished.keys());
  await page.click(button);
  const started = Date.now();
  for (;;) {
    for (const [guid, entry] of finished)
      if (!before.has(guid) && entry.state) {
        if (entry.state !== 'completed')
          throw new Error(`the download of ${name} was ${entry.state}`);
        if (entry.name !== name)
          throw new Error(`saved as ${entry.name}, not ${name}`);
        const file = path.join(downloads, entry.name);
        const bytes = fs.readFileSync(file);
        fs.rmSync(file);
        return bytes;
      }
    if (Date.now() - started > 600000)
      throw new Error(`no download of ${name}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function statusOf(pane, word) {
  await page.waitForFunction((id, text) => document.getElementById(id).textContent.includes(text),
    { timeout: 600000, polling: 50 }, `${pane}-status`, word);
  return page.$eval(`#${pane}-status`, (element) => element.textContent);
}

async function encodeFile(file) {
  const input = await page.$('#encode-file');
  await input.uploadFile(file);
  await statusOf('encode', 'became');
  return saved('#encode-save', `${path.basename(file)}.txt`);
}

// Opens a glyph text file in the second pane, converts and saves it.
async function decodeFile(file, name, size) {
  const input = await page.$('#decode-file');
  await input.uploadFile(file);
  await statusOf('decode', 'opened');
  await page.$eval('#decode-name', (element, value) => { element.value = value; }, name);
  await page.$eval('#decode-size', (element, value) => { element.value = value; }, size);
  await page.click('#decode-convert');
  const said = await statusOf('decode', 'save');
  return { bytes: await saved('#decode-save', name), said };
}

// Pastes text (as the browser's paste does: the value, then an input event).
async function decodePasted(text, { clean = true, size = '', name = 'pasted.bin' } = {}) {
  await page.$eval('#decode-text', (element, value) => {
    element.value = value;
    element.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
  await page.$eval('#decode-clean', (element, on) => { element.checked = on; }, clean);
  await page.$eval('#decode-name', (element, value) => { element.value = value; }, name);
  await page.$eval('#decode-size', (element, value) => { element.value = value; }, size);
  await page.click('#decode-convert');
  const said = await statusOf('decode', 'save');
  return { bytes: await saved('#decode-save', name), said };
}

try {
  await openPage();

  // ---- Round trips of files, against the Linux programs ----
  // Sizes around a group, a screen line and a chunk of the page, and
  // several chunks.
  const sizes = [0, 1, 2, 3, 47, 48, 49, 1000, CHUNK - 1, CHUNK, CHUNK + 1, 3 * 1024 * 1024 + 2];
  for (const size of sizes) {
    const file = path.join(scratch, `file_${size}.bin`);
    const data = sample(size, size + 7);
    fs.writeFileSync(file, data);
    const glyphs = linux(binglyph, file);
    const textFile = path.join(scratch, `text_${size}.txt`);
    fs.writeFileSync(textFile, glyphs);
    await openPage();
    same(await encodeFile(file), glyphs, `${size} bytes: the saved glyph text is binglyph's`);
    const shown = await page.$eval('#encode-text', (element) => element.value);
    const lines = shown === '' ? [] : shown.split('\n');
    check(lines.every((line, i) => line.length === 64 || (i === lines.length - 1 && line.length <= 64)) &&
          glyphs.toString('latin1').startsWith(lines.join('')),
          `${size} bytes: the text is shown in lines of 64 from its start`);
    await page.click('#encode-copy');
    await statusOf('encode', 'Copied');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    same(Buffer.from(copied, 'latin1'), glyphs, `${size} bytes: the copied text is binglyph's, without line breaks`);
    const restored = await decodeFile(textFile, `restored_${size}.bin`, '');
    same(restored.bytes, linux(glyphbin, textFile), `${size} bytes: binglyph's text opened gives glyphbin's bytes`);
    const cut = await decodeFile(textFile, `cut_${size}.bin`, String(size));
    same(cut.bytes, data, `${size} bytes: with the original size the file comes back exactly`);
  }

  // ---- Pasted text ----
  await openPage();
  const data = sample(5000, 99);
  const dataFile = path.join(scratch, 'paste.bin');
  fs.writeFileSync(dataFile, data);
  const text = linux(binglyph, dataFile).toString('latin1');
  const textFile = path.join(scratch, 'paste.txt');
  fs.writeFileSync(textFile, text);
  const expected = linux(glyphbin, textFile);
  const inLines = text.replace(/.{64}/g, '$&\r\n');
  const lineEnds = (inLines.match(/\r\n/g) || []).length;
  // A text box keeps each line end as one LF, whatever was pasted.
  const pasteCases = [
    { what: 'text as copied from the screen, CR LF every 64', text: inLines, dropped: lineEnds },
    { what: 'text with blanks, tabs and accented letters', text: ` \t${text.slice(0, 100)}é ü\n${text.slice(100)}  `, dropped: 8 },
    { what: 'text as it is', text, dropped: 0 },
  ];
  for (const c of pasteCases) {
    const result = await decodePasted(c.text, { size: String(data.length) });
    same(result.bytes, data, `pasted ${c.what}: the file comes back`);
    check(result.said.includes(`dropped ${c.dropped.toLocaleString('en')} character`),
          `pasted ${c.what}: the page says ${c.dropped} characters were dropped (it says "${result.said}")`);
  }
  // A file keeps its CR LF pairs: both characters are dropped.
  const linesFile = path.join(scratch, 'lines.txt');
  fs.writeFileSync(linesFile, inLines, 'latin1');
  const opened = await decodeFile(linesFile, 'lines.bin', String(data.length));
  same(opened.bytes, data, 'opened text with CR LF every 64: the file comes back');
  check(opened.said.includes(`dropped ${(2 * lineEnds).toLocaleString('en')} characters`),
        `opened text with CR LF every 64: the page says ${2 * lineEnds} characters were dropped (it says "${opened.said}")`);
  // Without cleaning every character is a glyph, as for glyphbin.
  const raw = `${text.slice(0, 64)}\n${text.slice(64)}`;
  const rawFile = path.join(scratch, 'raw.txt');
  fs.writeFileSync(rawFile, raw, 'latin1');
  const unclean = await decodePasted(raw, { clean: false });
  same(unclean.bytes, linux(glyphbin, rawFile), 'pasted with cleaning off: every character decoded, as glyphbin does');
  // A size that the text cannot have cuts nothing.
  const wrongSize = await decodePasted(text, { size: '10' });
  same(wrongSize.bytes, expected, 'an original size far below the text\'s cuts nothing');
  check(wrongSize.said.includes('cannot be'), 'and the page says so');

  // ---- The page itself ----
  check(requests.every((url) => url === pageUrl), `the page requested nothing but itself (${requests.length} loads)`);
  const unlabelled = await page.$$eval('input, textarea, button, progress', (controls) =>
    controls.filter((c) => c.tagName === 'BUTTON' ? c.textContent.trim() === '' : c.labels.length === 0).map((c) => c.id));
  check(unlabelled.length === 0, `every control has a label (unlabelled: ${unlabelled.join(' ') || 'none'})`);
  await openPage();
  await page.$eval('#decode-text', (element) => { element.value = 'RUDm'; });
  const reached = new Set();
  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.id));
  }
  const wanted = ['encode-file', 'encode-text', 'decode-text', 'decode-file', 'decode-clean', 'decode-size',
    'decode-name', 'decode-convert'];
  check(wanted.every((id) => reached.has(id)), `the keyboard reaches every control (reached: ${[...reached].join(' ')})`);
  // Convert and save from the keyboard alone.
  await page.focus('#decode-name');
  await page.keyboard.type('typed.bin');
  await page.focus('#decode-convert');
  await page.keyboard.press('Enter');
  await statusOf('decode', 'save');
  check((await page.$eval('#decode-status', (e) => e.textContent)).includes('3 bytes'), 'Enter on Convert converts');

  for (const [width, height, label] of [[1280, 900, 'desktop'], [360, 740, 'phone']]) {
    await page.setViewport({ width, height });
    await openPage();
    const shown = path.join(scratch, 'shown.bin');
    fs.writeFileSync(shown, sample(1000, 3));
    await (await page.$('#encode-file')).uploadFile(shown);
    await statusOf('encode', 'became');
    await decodePasted(text.replace(/.{64}/g, '$&\n').slice(0, 700), { name: 'shown.bin' });
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    check(overflow <= 0, `${label} (${width} px): the page fits the width (${overflow} px over)`);
    for (const pane of ['encode', 'decode']) {
      const shot = path.join(work, `${pane}-pane-${label}.png`);
      await (await page.$(`#${pane}-pane`)).screenshot({ path: shot });
      check(fs.statSync(shot).size > 0, `${label}: screenshot of the ${pane} pane in ${shot}`);
    }
  }
  await page.setViewport({ width: 1280, height: 900 });

  // ---- A large file, in constant memory ----
  {
    await openPage();
    const file = path.join(scratch, 'large.bin');
    fs.writeFileSync(file, sample(LARGE, 5));
    const glyphs = linux(binglyph, file);
    const textLarge = path.join(scratch, 'large.txt');
    fs.writeFileSync(textLarge, glyphs);
    const started = Date.now();
    same(await encodeFile(file), glyphs, '100 MiB: the saved glyph text is binglyph\'s');
    const encodeSeconds = (Date.now() - started) / 1000;
    check(await page.$eval('#encode-copy', (button) => button.disabled),
          '100 MiB: the text is too long to copy, and Copy is off');
    const afterEncoding = await heldMiB();
    check(afterEncoding < 64, `100 MiB: the page holds ${afterEncoding.toFixed(1)} MiB after encoding`);
    const decodeStarted = Date.now();
    const restored = await decodeFile(textLarge, 'large.out', String(LARGE));
    same(restored.bytes, fs.readFileSync(file), '100 MiB: binglyph\'s text opened gives the file back');
    const afterDecoding = await heldMiB();
    check(afterDecoding < 64, `100 MiB: the page holds ${afterDecoding.toFixed(1)} MiB after decoding`);
    console.log(`100 MiB through the page: encode and save ${encodeSeconds.toFixed(1)} s, ` +
                `decode and save ${((Date.now() - decodeStarted) / 1000).toFixed(1)} s`);
  }

  // ---- The module the browser takes ----
  // Chromium validates vector instructions, so the page loads that module;
  // where a browser refuses them (here: validate says no to everything),
  // the portable one, which converts the same.
  await page.evaluateOnNewDocument(() => {
    const Module = WebAssembly.Module;
    window.compiledSizes = [];
    WebAssembly.Module = function (code) {
      window.compiledSizes.push(code.length);
      return new Module(code);
    };
  });
  for (const [refused, id] of [[false, 'glyph-module'], [true, 'glyph-module-portable']]) {
    if (refused)
      await page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
    await openPage();
    const [compiled, size] = await page.evaluate((element) =>
      [window.compiledSizes, atob(document.getElementById(element).textContent.trim()).length], id);
    check(compiled.length === 1 && compiled[0] === size,
          `${refused ? 'vector instructions refused' : 'vector instructions validated'}: the page loads ${id}`);
    const length = 3 * 1024 * 1024 + 2;
    const file = path.join(scratch, `module_${refused}.bin`);
    fs.writeFileSync(file, sample(length, 21));
    const glyphs = linux(binglyph, file);
    const textFile = path.join(scratch, `module_${refused}.txt`);
    fs.writeFileSync(textFile, glyphs);
    same(await encodeFile(file), glyphs, `${id}: the saved glyph text is binglyph's`);
    const back = await decodeFile(textFile, `module_${refused}.out`, String(length));
    same(back.bytes, fs.readFileSync(file), `${id}: the text opened gives the file back`);
  }
} catch (error) {
  check(false, `the run stopped: ${error.stack}`);
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
console.log(failures === 0 ? 'All checks passed.' : `${failures} checks failed.`);
process.exit(failures === 0 ? 0 : 1);
