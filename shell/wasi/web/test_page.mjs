// node test_page.mjs PAGE.html BINGLYPH GLYPHBIN CHROMIUM WORK_FOLDER [PART]
// Drives the page in headless Chromium as a user would: files chosen,
// glyph text opened or pasted, results saved through the browser's
// downloads or into a stand-in for a file chosen in the save dialog, and
// compares every saved file with what the Linux programs make of the same
// input.  Screenshots stay in WORK_FOLDER.  PART is "main" (by default),
// "packed" (the packed text alone, a part of main), "large" (the results
// of 350 MiB to 1 GiB: minutes, and some 6 GiB of disk) or "bench" (a
// long paste against the same text opened).
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [pagePath, binglyph, glyphbin, chromium, work, part = 'main'] = process.argv.slice(2);
// The packed text's programs, built beside the others.
const glyphpack = path.join(path.dirname(binglyph), 'glyphpack');
const glyphunpack = path.join(path.dirname(binglyph), 'glyphunpack');
const require = createRequire(path.join(work, 'node_modules') + '/');
const puppeteer = require('puppeteer-core');

const CHUNK = 48 * 16384;  // bytes the page encodes per chunk
const LARGE = 100 * 1024 * 1024;
// The longest wait for the page to finish a step, in ms (GLYPH_WEB_WAIT
// shortens it to try the tests on a page that never finishes some).
const WAIT = Number(process.env.GLYPH_WEB_WAIT ?? 600000);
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

// The Linux program's output file, converted from input, for comparing
// large files without reading them.
function linuxFile(program, input) {
  const output = `${input}.linux`;
  const run = spawnSync(program, [input, output], { stdio: ['ignore', 'ignore', 'inherit'] });
  if (run.status !== 0)
    throw new Error(`${program} ${input}: status ${run.status}`);
  return output;
}

function sameFile(got, expected, what) {
  const run = spawnSync('cmp', [got, expected], { encoding: 'utf8' });
  check(run.status === 0, run.status === 0 ? what : `${what}: ${run.stdout.trim()}${run.stderr.trim()}`);
}

// A file of `size` bytes of a repeated sample, written piece by piece.
function largeSample(file, size, seed) {
  const piece = sample(16 * 1024 * 1024 + 7, seed);
  const handle = fs.openSync(file, 'w');
  for (let done = 0; done < size; done += piece.length)
    fs.writeSync(handle, piece, 0, Math.min(piece.length, size - done));
  fs.closeSync(handle);
}

// A file of `size` zero bytes that takes no disk: for what must be
// refused before it is read.
function sparse(file, size) {
  fs.closeSync(fs.openSync(file, 'w'));
  fs.truncateSync(file, size);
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
// A load of anything but the page: its blob: addresses are its own memory
// (the script of its reading worker, the results it offers).
const fromElsewhere = (url) => url.split('#')[0] !== pageUrl && url !== 'about:blank' && !url.startsWith('blob:');

// What the page finds before its script runs, chosen by the address's
// fragment: by default no save dialog (results go to the downloads);
// "disk" a stand-in for the dialog's file, which hands what the page
// writes to standIn below; "disk-refused" a dialog that the user closes;
// "disk-full" a file whose third write fails; "no-wasm" no WebAssembly;
// "modules" the sizes of the modules compiled kept in compiledSizes, and
// "modules-refused" the same where validate refuses every module, as a
// browser without vector instructions refuses the page's test of them;
// "no-worker" a browser that starts no worker, "worker-broken" one whose
// worker fails to start.  Elsewhere the slices that the page's reading
// worker sends can be held back (pageWithReadsHeld).
await page.evaluateOnNewDocument(() => {
  const mode = location.hash.slice(1);
  if (mode === 'no-worker') {
    delete window.Worker;
  } else {
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
      constructor(url, options) {
        super(mode === 'worker-broken' ? URL.createObjectURL(new Blob(['throw new Error("broken");'])) : url, options);
      }

      // Once window.slicesHeld is set, every message after the next slice
      // waits for it, in order.
      set onmessage(take) {
        let holding = false;
        let held = Promise.resolve();
        super.onmessage = (event) => {
          if (window.slicesHeld !== undefined && (holding || (event.data.bytes !== undefined && ++window.slicesSeen > 1))) {
            holding = true;
            held = held.then(() => window.slicesHeld).then(() => take(event));
          } else {
            take(event);
          }
        };
      }
    };
  }
  if (mode === 'no-wasm')
    delete window.WebAssembly;
  if (mode.startsWith('modules')) {
    const Module = WebAssembly.Module;
    window.compiledSizes = [];
    WebAssembly.Module = function (code) {
      window.compiledSizes.push(code.length);
      return new Module(code);
    };
    if (mode === 'modules-refused')
      WebAssembly.validate = () => false;
  }
  if (!mode.startsWith('disk')) {
    delete window.showSaveFilePicker;
    return;
  }
  const base64 = (data) => new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result.slice(reader.result.indexOf(',') + 1));
    reader.readAsDataURL(new Blob([data]));
  });
  window.showSaveFilePicker = async ({ suggestedName }) => {
    if (mode === 'disk-refused')
      throw new DOMException('The user aborted a request.', 'AbortError');
    const name = suggestedName;
    return {
      kind: 'file', name,
      createWritable: async () => {
        await window.standIn('open', name, '');
        let writes = 0;
        return {
          write: async (data) => {
            if (mode === 'disk-full' && ++writes > 2)
              throw new DOMException('There is not enough space on the disk.', 'QuotaExceededError');
            await window.standIn('write', name, await base64(data));
          },
          truncate: (size) => window.standIn('truncate', name, String(size)),
          close: () => window.standIn('close', name, ''),
          abort: () => window.standIn('abort', name, ''),
        };
      },
    };
  };
});
// The stand-in's files, as a file chosen in the dialog would be written:
// name -> { path, state: 'open' | 'closed' | 'aborted', writes }.
const standInFiles = new Map();
const standInFolder = path.join(scratch, 'chosen');
fs.mkdirSync(standInFolder);
await page.exposeFunction('standIn', (action, name, data) => {
  const file = path.join(standInFolder, name);
  if (action === 'open') {
    fs.writeFileSync(file, '');
    standInFiles.set(name, { path: file, state: 'open', writes: 0 });
    return;
  }
  const entry = standInFiles.get(name);
  if (entry.state !== 'open')
    throw new Error(`${name} is ${entry.state}`);
  if (action === 'write') {
    fs.appendFileSync(file, Buffer.from(data, 'base64'));
    ++entry.writes;
  } else if (action === 'truncate') {
    fs.truncateSync(file, Number(data));
  } else {
    entry.state = action === 'close' ? 'closed' : 'aborted';
  }
});

// The first pane writes packed text unless plain glyph text is chosen:
// the parts that test plain glyph text choose it, as a user would.
async function openPage(mode = '', { packed = false } = {}) {
  // Through a blank page, so that a change of the fragment loads anew.
  await page.goto('about:blank');
  await page.goto(mode === '' ? pageUrl : `${pageUrl}#${mode}`);
  // Without WebAssembly the page never gets ready.
  if (mode === 'no-wasm')
    return;
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 10000 });
  if (!packed)
    await page.click('#encode-plain');
}

// Waits until the page runs no conversion and the pane's status is no
// longer "Converting…"; returns the status.
async function settled(pane) {
  await page.waitForFunction((id) => (document.body.dataset.busy ?? '') === '' &&
      !document.getElementById(id).textContent.includes('…'),
    { timeout: WAIT, polling: 50 }, `${pane}-status`);
  return page.$eval(`#${pane}-status`, (element) => element.textContent);
}

async function disabled(id) {
  return page.$eval(`#${id}`, (element) => element.disabled);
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

// Clicks a save button and waits for the download it starts; returns the
// name the browser saved it as and the file's path.
async function download(button) {
  const before = new Set(finished.keys());
  await page.click(button);
  const started = Date.now();
  for (;;) {
    for (const [guid, entry] of finished)
      if (!before.has(guid) && entry.state) {
        if (entry.state !== 'completed')
          throw new Error(`the download of ${entry.name} was ${entry.state}`);
        return { name: entry.name, file: path.join(downloads, entry.name) };
      }
    if (Date.now() - started > WAIT)
      throw new Error(`no download from ${button}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Clicks a save button and returns the bytes of the file the browser saved.
async function saved(button, name) {
  const got = await download(button);
  if (got.name !== name)
    throw new Error(`saved as ${got.name}, not ${name}`);
  const bytes = fs.readFileSync(got.file);
  fs.rmSync(got.file);
  return bytes;
}

async function statusOf(pane, word) {
  await page.waitForFunction((id, text) => document.getElementById(id).textContent.includes(text),
    { timeout: WAIT, polling: 50 }, `${pane}-status`, word);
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

async function mainPart() {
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
  // Cleaning takes eight glyphs at a time where it can: each kind of
  // character at the edges of the glyphs (and of UTF-8) in every place of
  // an eight-character word, among glyphs, and a text that ends inside a
  // word.
  const edges = [0x00, 0x0a, 0x20, 0x3e, 0x3f, 0x7e, 0x7f, 0x80, 0xbf, 0xc3, 0xff];
  const glyphRun = Buffer.from(text, 'latin1');
  const blocks = [];
  let taken = 0;
  for (const edge of edges)
    for (let place = 0; place < 8; ++place) {
      blocks.push(glyphRun.subarray(taken, taken + place), Buffer.from([edge]),
        glyphRun.subarray(taken + place, taken + 15));
      taken += 15;
    }
  blocks.push(glyphRun.subarray(taken, taken + 5));
  const edgeText = Buffer.concat(blocks);
  const isGlyph = (c) => c >= 0x3f && c <= 0x7e;
  const cleanFile = path.join(scratch, 'edges-clean.txt');
  fs.writeFileSync(cleanFile, Buffer.from(edgeText.filter(isGlyph)));
  const edgeFile = path.join(scratch, 'edges.txt');
  fs.writeFileSync(edgeFile, edgeText);
  // Bytes that continue a UTF-8 character are dropped but not counted.
  const edgeDropped = 8 * edges.filter((c) => !isGlyph(c) && (c & 0xc0) !== 0x80).length;
  const edgeResult = await decodeFile(edgeFile, 'edges.bin', '');
  same(edgeResult.bytes, linux(glyphbin, cleanFile),
       'opened text with every edge character in every place of a word: cleaned as one at a time would');
  check(edgeResult.said.includes(`dropped ${edgeDropped.toLocaleString('en')} characters`),
        `opened text with every edge character in every place of a word: ${edgeDropped} characters dropped (it says "${edgeResult.said}")`);
  // Without cleaning every character is a glyph, as for glyphbin.
  const raw = `${text.slice(0, 64)}\n${text.slice(64)}`;
  const rawFile = path.join(scratch, 'raw.txt');
  fs.writeFileSync(rawFile, raw, 'latin1');
  const unclean = await decodePasted(raw, { clean: false });
  same(unclean.bytes, linux(glyphbin, rawFile), 'pasted with cleaning off: every character decoded, as glyphbin does');
  same((await decodePasted(text)).bytes, expected, 'pasted without a size: glyphbin\'s bytes');

  // ---- The page itself ----
  check(!requests.some(fromElsewhere), `the page requested nothing but itself (${requests.length} loads)`);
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
}

// ---- Shared by the parts below ----

const glyphsOf = (size) => 4 * Math.ceil(size / 3);

// The 5,000 bytes of the pasted cases and their glyph text.
const small = sample(5000, 99);
const smallText = (() => {
  const file = path.join(scratch, 'small.bin');
  fs.writeFileSync(file, small);
  return linux(binglyph, file).toString('latin1');
})();

// Puts text into the decode pane as the browser's paste does: a paste
// event with the clipboard's text, then, unless the page took the text
// itself, the text in the box and an input event.
async function paste(text) {
  await page.evaluate((value) => {
    const box = document.getElementById('decode-text');
    box.value = '';
    const data = new DataTransfer();
    data.setData('text/plain', value);
    const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    if (box.dispatchEvent(event)) {
      box.value = value;
      box.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }, text);
}

async function setField(id, value) {
  await page.$eval(`#${id}`, (element, v) => {
    if (element.type === 'checkbox')
      element.checked = v;
    else
      element.value = v;
    element.dispatchEvent(new Event('input', { bubbles: true }));
  }, value);
}

// Converts what the decode pane holds with the given fields; returns the
// status and whether Save is on.
async function convert({ size = '', name = 'out.bin', clean = true } = {}) {
  await setField('decode-size', size);
  await setField('decode-name', name);
  await setField('decode-clean', clean);
  await page.click('#decode-convert');
  const said = await settled('decode');
  return { said, offered: !(await disabled('decode-save')) };
}

async function shoot(name) {
  for (const [width, height, label] of [[1280, 900, 'desktop'], [360, 740, 'phone']]) {
    await page.setViewport({ width, height });
    const shot = path.join(work, `${name}-${label}.png`);
    await page.screenshot({ path: shot, fullPage: true });
    check(fs.statSync(shot).size > 0, `screenshot ${shot}`);
  }
  await page.setViewport({ width: 1280, height: 900 });
}

// Waits until the pane's conversion is under way: running, with some of
// its progress made.
async function underWay(pane) {
  await page.waitForFunction((p) => document.body.dataset.busy === p &&
      document.getElementById(`${p}-progress`).value > 0, { timeout: WAIT, polling: 10 }, pane);
}

// ---- Damage said plainly ----
async function damagePart() {
  const lost = smallText.slice(0, 2000) + smallText.slice(2001);
  const signed = `${smallText}\n-- \nAnna Smith\n`;
  // The first byte past 10 of the sample that is not zero: what size 10
  // would cut.
  const cutAt = small[10] !== 0 ? 10 : 11;
  const binary = path.join(scratch, 'opened-by-mistake.bin');
  fs.writeFileSync(binary, sample(10000, 41));
  const cases = [
    { what: 'one glyph lost, no size', text: lost, offered: true,
      says: ['has 6,667 glyphs, not a multiple of 4', 'lacks 1 glyph', 'still offered'] },
    { what: 'one glyph lost, with the size', text: lost, size: '5000', offered: false,
      says: ['Refused', 'need 6,668 glyphs', 'only 6,667, 1 short', 'Nothing is offered'] },
    { what: 'a signature after the text, with the size', text: signed, size: '5000', offered: true, bytes: small,
      says: ['9 characters after the 6,668 glyphs of 5,000 bytes were left out', '5,000 bytes ready'] },
    { what: 'RUDm with size 1: the bytes cut are not zero', text: 'RUDm', size: '1', offered: false,
      says: ['Refused: the size 1 would cut byte 1', 'not zero'] },
    { what: 'a size far below the text\'s', text: smallText, size: '10', offered: false,
      says: [`would cut byte ${cutAt}`] },
    { what: 'a size above the text\'s', text: smallText, size: '6000', offered: false,
      says: ['need 8,000 glyphs', 'only 6,668, 1,332 short'] },
    { what: 'an empty paste', text: '', offered: true, bytes: Buffer.alloc(0),
      says: ['The text is empty: the file would be empty (0 bytes).\n0 bytes ready'] },
    { what: 'blanks and dashes only', text: ' -- \n\n -- ', offered: true,
      says: ['No glyph text is left', 'more than half'] },
    { what: 'a binary file opened by mistake', file: binary, offered: true,
      says: ['more than half: this does not look like glyph text'] },
  ];
  for (const c of cases) {
    await openPage();
    if (c.file) {
      await (await page.$('#decode-file')).uploadFile(c.file);
      await statusOf('decode', 'opened');
    } else {
      await paste(c.text);
    }
    const result = await convert({ size: c.size ?? '' });
    const missing = c.says.filter((words) => !result.said.includes(words));
    check(missing.length === 0, `${c.what}: the page says ${JSON.stringify(c.says)} (it says "${result.said}")`);
    check(result.offered === c.offered, `${c.what}: the file is ${c.offered ? '' : 'not '}offered`);
    if (c.bytes)
      same(await saved('#decode-save', 'out.bin'), c.bytes, `${c.what}: the file saved`);
    if (c.what.startsWith('one glyph lost'))
      await shoot(`damage-${c.offered ? 'offered' : 'refused'}`);
  }
}

// ---- The size field ----
async function sizeFieldPart() {
  const cases = [
    { typed: '5,000', taken: true }, { typed: ' 5 000 ', taken: true }, { typed: "5'000", taken: true },
    { typed: '5_000', taken: true }, { typed: '5\u202f000', taken: true }, { typed: '5000', taken: true },
    { typed: '5.000', taken: false }, { typed: '5e3', taken: false }, { typed: '-5000', taken: false },
    { typed: 'five', taken: false },
  ];
  for (const c of cases) {
    await openPage();
    await paste(smallText);
    const result = await convert({ size: c.typed });
    if (c.taken)
      same(await saved('#decode-save', 'out.bin'), small, `size "${c.typed}": taken, the file comes back exactly`);
    else
      check(result.said.includes('must be a whole number') && !result.offered,
            `size "${c.typed}": refused as not a number (it says "${result.said}")`);
  }
  // A paste too long for the box goes straight to the converter.
  await openPage();
  const long = smallText.repeat(30);
  await paste(long);
  const box = await page.$eval('#decode-text', (element) => ({ value: element.value, hint: element.placeholder }));
  check(box.value === '' && box.hint.includes('Pasted: 200,040 characters'),
        `a paste of 200,040 characters is not put in the text box (it holds ${box.value.length}; "${box.hint}")`);
  const expected = linux(glyphbin, (() => {
    const file = path.join(scratch, 'long.txt');
    fs.writeFileSync(file, long, 'latin1');
    return file;
  })());
  await convert();
  same(await saved('#decode-save', 'out.bin'), expected, 'a long paste converts as glyphbin converts it');
}

// ---- Names ----
async function namesPart() {
  // Typed names and what is saved; the name field must show it.
  const typed = [
    { typed: 'Makefile', saved: 'Makefile' },
    { typed: 'id_rsa', saved: 'id_rsa' },
    { typed: 'photo', saved: 'photo' },
    { typed: 'report.pdf', saved: 'report.pdf' },
    { typed: 'a/b.bin', saved: 'b.bin' },
    { typed: 'C:\\Users\\ann\\report.pdf', saved: 'report.pdf' },
    { typed: 'what?.txt', saved: 'what_.txt' },
    { typed: '.hidden', saved: 'hidden' },
    { typed: 'trailing. ', saved: 'trailing' },
    { typed: `${'x'.repeat(300)}.pdf`, saved: `${'x'.repeat(196)}.pdf` },
    { typed: `${'é'.repeat(150)}.gz`, saved: `${'é'.repeat(98)}.gz` },
  ];
  for (const c of typed) {
    await openPage();
    await paste(smallText);
    await convert({ name: c.typed, size: '5000' });
    const got = await download('#decode-save');
    const shown = await page.$eval('#decode-name', (element) => element.value);
    const said = await page.$eval('#decode-status', (element) => element.textContent);
    const bytes = fs.readFileSync(got.file);
    fs.rmSync(got.file);
    check(got.name === c.saved && shown === c.saved && firstDifference(bytes, small) < 0,
          `name ${JSON.stringify(c.typed).slice(0, 40)}: saved as ${JSON.stringify(got.name).slice(0, 40)} ` +
          `(${Buffer.byteLength(got.name)} bytes), shown ${shown === got.name ? 'the same' : JSON.stringify(shown)}`);
    check(said.includes(`Saved as ${c.saved}`) && said.includes('downloads folder') && said.includes('Ctrl+J'),
          `name ${JSON.stringify(c.typed).slice(0, 40)}: after Save the page says where the file should be and what to do if not`);
  }
  for (const name of ['..', '/', ' . ']) {
    await openPage();
    await paste(smallText);
    const result = await convert({ name });
    check(result.said.includes('Give the name') && !result.offered, `name ${JSON.stringify(name)}: asked for a name instead`);
  }

  // Names of glyph text files: proposed, replaced by the next file's, and
  // a typed one kept.
  const glyphFile = (name, seed) => {
    const bytes = sample(300 + seed, seed);
    const file = path.join(scratch, name);
    fs.writeFileSync(`${file}.data`, bytes);
    fs.writeFileSync(file, linux(binglyph, `${file}.data`));
    return { file, bytes };
  };
  const photo = glyphFile('photo.txt', 1);
  const notes = glyphFile('notes.TXT', 2);
  const odd = glyphFile('data.glyph', 3);
  await openPage();
  const open = async (file) => {
    await (await page.$('#decode-file')).uploadFile(file);
    return { said: await statusOf('decode', 'opened'), name: await page.$eval('#decode-name', (element) => element.value) };
  };
  let got = await open(photo.file);
  check(got.name === 'photo' && got.said.includes('The name photo is proposed from the file\'s name') &&
        got.said.includes('plain glyph text carries none'),
        `photo.txt proposes photo and says so ("${got.said}")`);
  got = await open(notes.file);
  check(got.name === 'notes', `a second file, notes.TXT, replaces the proposed name (the field holds ${got.name})`);
  await setField('decode-size', String(notes.bytes.length));
  await page.click('#decode-convert');
  await settled('decode');
  same(await saved('#decode-save', 'notes'), notes.bytes, 'the second file\'s bytes are saved under its name');
  got = await open(odd.file);
  check(got.name === 'data.glyph.bin', `data.glyph proposes data.glyph.bin (the field holds ${got.name})`);
  await setField('decode-name', 'mine.jpg');
  got = await open(photo.file);
  check(got.name === 'mine.jpg', `a name typed by the user stays when a file is opened (the field holds ${got.name})`);

  // The encode pane's names: the file's with .txt, reduced when needed.
  for (const c of [
    { file: 'Makefile', saved: 'Makefile.txt' },
    { file: `${'n'.repeat(240)}.bin`, saved: `${'n'.repeat(196)}.txt` },
  ]) {
    const file = path.join(scratch, c.file);
    fs.writeFileSync(file, sample(100, 5));
    await openPage();
    await (await page.$('#encode-file')).uploadFile(file);
    const said = await settled('encode');
    const saved = await download('#encode-save');
    const bytes = fs.readFileSync(saved.file);
    fs.rmSync(saved.file);
    check(saved.name === c.saved && said.includes(`ready to save as ${c.saved}`),
          `encoding ${c.file.slice(0, 20)}…: saved as ${saved.name.slice(0, 30)}…, the name the page showed`);
    same(bytes, linux(binglyph, file), `encoding ${c.file.slice(0, 20)}…: binglyph's text`);
  }
}

// ---- One conversion at a time ----

// A fresh page whose reading of files stops after the first slice, so
// that a conversion stays under way however fast the page converts, until
// nextActionLetsReadsGo: on the page's thread, or as the page's reading
// worker hands the slices over.
async function pageWithReadsHeld(mode = '') {
  await openPage(mode);
  await page.evaluate(() => {
    const read = Blob.prototype.arrayBuffer;
    let reads = 0;
    const held = new Promise((resolve) => { window.letReadsGo = resolve; });
    window.slicesSeen = 0;
    window.slicesHeld = held;
    Blob.prototype.arrayBuffer = async function () {
      if (++reads > 1)
        await held;
      return read.call(this);
    };
  });
}

// The next click, change or drop lets the reading go on, once the page's
// own handlers of it have run (and cancelled what they cancel).
async function nextActionLetsReadsGo() {
  await page.evaluate(() => {
    for (const type of ['click', 'change', 'drop'])
      window.addEventListener(type, () => setTimeout(window.letReadsGo, 0), { capture: true, once: true });
  });
}

// A fresh page that has started decoding the glyph text file, and holds
// it there until the next action.
async function decodingUnderWay(file) {
  await pageWithReadsHeld();
  await (await page.$('#decode-file')).uploadFile(file);
  await statusOf('decode', 'opened');
  await page.click('#decode-convert');
  await underWay('decode');
  await nextActionLetsReadsGo();
}

async function racesPart() {
  const bigData = path.join(scratch, 'race-a.bin');
  largeSample(bigData, 40 * 1024 * 1024, 11);
  const bigText = linuxFile(binglyph, bigData);
  const otherData = path.join(scratch, 'race-b.bin');
  fs.writeFileSync(otherData, sample(1000, 12));
  const otherText = linuxFile(binglyph, otherData);
  fs.renameSync(otherText, path.join(scratch, 'second.txt'));
  const secondText = path.join(scratch, 'second.txt');
  const bigSize = String(fs.statSync(bigData).size);

  // A double click on Convert: one conversion, the right bytes.
  await openPage();
  await (await page.$('#decode-file')).uploadFile(bigText);
  await statusOf('decode', 'opened');
  await setField('decode-size', bigSize);
  await setField('decode-name', 'race.out');
  await page.click('#decode-convert', { count: 2 });
  await settled('decode');
  let got = await download('#decode-save');
  sameFile(got.file, bigData, 'a double click on Convert: the 40 MiB file comes back exactly');
  fs.rmSync(got.file);

  // While one runs, what would start another is off and Cancel is shown.
  await pageWithReadsHeld();
  await (await page.$('#encode-file')).uploadFile(bigData);
  await underWay('encode');
  const off = await page.evaluate(() => ['encode-file', 'decode-file', 'decode-text', 'decode-convert', 'encode-save',
    'decode-save'].filter((id) => !document.getElementById(id).disabled));
  const cancelShown = await page.$eval('#encode-cancel', (element) => !element.hidden);
  check(off.length === 0 && cancelShown, `while encoding, every start is off (on: ${off.join(' ') || 'none'}) and Cancel is shown`);
  await shoot('busy-with-cancel');
  // Convert, pressed anyway, does nothing.
  await page.$eval('#decode-convert', (button) => button.click());
  await nextActionLetsReadsGo();
  await page.click('#encode-cancel');
  let said = await settled('encode');
  check(said.startsWith('Cancelled') && await disabled('encode-save') && await disabled('encode-copy') &&
        await page.$eval('#encode-text', (element) => element.value === ''),
        `Cancel stops the encoding and offers and shows nothing ("${said}")`);
  check((await page.$eval('#decode-status', (element) => element.textContent)).startsWith('Paste or open'),
        'Convert pressed while encoding started nothing');

  // A second file chosen while the first is encoding: the second's text,
  // under its name.
  await pageWithReadsHeld();
  await (await page.$('#encode-file')).uploadFile(bigData);
  await underWay('encode');
  await nextActionLetsReadsGo();
  await (await page.$('#encode-file')).uploadFile(otherData);
  said = await settled('encode');
  same(await saved('#encode-save', 'race-b.bin.txt'), linux(binglyph, otherData),
       `a second file mid-way: its own text, under its own name ("${said.slice(0, 60)}")`);

  // A second glyph file opened while the first decodes: the first stops,
  // the second converts under its own name.
  await decodingUnderWay(bigText);
  await (await page.$('#decode-file')).uploadFile(secondText);
  said = await statusOf('decode', 'opened');
  check(await disabled('decode-save'), `a second glyph file mid-way stops the first and offers nothing ("${said}")`);
  await page.click('#decode-convert');
  await settled('decode');
  same(await saved('#decode-save', 'second'), linux(glyphbin, secondText), 'and the second converts, under its name');

  // Both panes at once: a file chosen for encoding while decoding stops
  // the decoding cleanly and encodes.
  await decodingUnderWay(bigText);
  await (await page.$('#encode-file')).uploadFile(otherData);
  await settled('encode');
  said = await page.$eval('#decode-status', (element) => element.textContent);
  check(said.startsWith('Cancelled') && await disabled('decode-save'),
        `a file to encode while decoding: the decoding is cancelled cleanly ("${said}")`);
  same(await saved('#encode-save', 'race-b.bin.txt'), linux(binglyph, otherData), 'and the file is encoded right');
  // A file dropped on the first pane's box while decoding: the same.
  await decodingUnderWay(bigText);
  await page.evaluate((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], 'dropped.bin'));
    const zone = document.getElementById('encode-drop');
    for (const type of ['dragover', 'drop'])
      zone.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
  }, [...fs.readFileSync(otherData)]);
  await settled('encode');
  said = await page.$eval('#decode-status', (element) => element.textContent);
  check(said.startsWith('Cancelled') && await disabled('decode-save'),
        `a file dropped to encode while decoding: the decoding is cancelled cleanly ("${said}")`);
  same(await saved('#encode-save', 'dropped.bin.txt'), linux(binglyph, otherData), 'and the dropped file is encoded right');
  // And the next decoding starts afresh.
  await page.click('#decode-convert');
  await settled('decode');
  got = await download('#decode-save');
  sameFile(got.file, linuxFile(glyphbin, bigText), 'the next decoding after a cancelled one is whole');
  fs.rmSync(got.file);
}

// ---- Files read by the page's worker, or on its own thread ----
async function readerPart() {
  const data = path.join(scratch, 'reader.bin');
  largeSample(data, 20 * 1024 * 1024 + 1, 13);
  const text = linuxFile(binglyph, data);
  await openPage();
  // Twice as many slices as are read ahead of the one taken, so that some
  // are read after the change.
  const longer = path.join(scratch, 'reader-longer.bin');
  largeSample(longer, 2 * await page.evaluate(() => READS_AHEAD * READ_BYTES), 14);
  check(await page.evaluate(() => readerWorker !== null), 'Chromium starts the page\'s reading worker');
  for (const mode of ['no-worker', 'worker-broken']) {
    await openPage(mode);
    check(await page.evaluate(() => readerWorker === null), `${mode}: the page reads on its own thread`);
    same(await encodeFile(data), fs.readFileSync(text), `${mode}: 20 MiB + 1 byte encode to binglyph's text`);
    const back = await decodeFile(text, 'reader.out', String(fs.statSync(data).size));
    same(back.bytes, fs.readFileSync(data), `${mode}: and its text decodes to the file`);
  }
  // A file that changes while it is read: the browser refuses the rest of
  // it, and the conversion says so and offers nothing.
  for (const mode of ['', 'no-worker']) {
    const changing = path.join(scratch, 'changing.bin');
    fs.copyFileSync(longer, changing);
    await pageWithReadsHeld(mode);
    await (await page.$('#encode-file')).uploadFile(changing);
    await underWay('encode');
    fs.appendFileSync(changing, 'more');
    await page.evaluate(() => window.letReadsGo());
    const said = await settled('encode');
    check(said.startsWith('The conversion failed') && await disabled('encode-save') &&
          await page.$eval('#encode-text', (element) => element.value === ''),
          `${mode || 'worker'}: a file changed while read fails and offers nothing ("${said}")`);
  }
}

// ---- The packed text of glyphpack and glyphunpack, both ways ----

// What `glyphpack FILE` writes to standard output, run where FILE is.
function packedByLinux(file) {
  const run = spawnSync(glyphpack, [path.basename(file)],
    { cwd: path.dirname(file), stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });
  if (run.status !== 0)
    throw new Error(`glyphpack ${file}: status ${run.status}: ${run.stderr}`);
  return run.stdout;
}

// What glyphunpack makes of a text, in a fresh folder: its messages and
// the files it wrote.
function unpackedByLinux(text) {
  const folder = fs.mkdtempSync(path.join(scratch, 'unpack.'));
  const input = path.join(scratch, `${path.basename(folder)}.txt`);
  fs.writeFileSync(input, text);
  const run = spawnSync(glyphunpack, [input], { cwd: folder, encoding: 'latin1' });
  const files = fs.readdirSync(folder).map((name) => ({ name, bytes: fs.readFileSync(path.join(folder, name)) }));
  fs.rmSync(folder, { recursive: true });
  fs.rmSync(input);
  return { status: run.status, said: run.stdout + run.stderr, files };
}

// A file of the given name and bytes in a folder of its own.
function namedFile(name, bytes) {
  const folder = fs.mkdtempSync(path.join(scratch, 'named.'));
  const file = path.join(folder, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// Chooses a file in the first pane as it is (packed by default) and
// returns the text saved.
async function packInPage(file) {
  await (await page.$('#encode-file')).uploadFile(file);
  const said = await settled('encode');
  const got = await download('#encode-save');
  const bytes = fs.readFileSync(got.file);
  fs.rmSync(got.file);
  return { said, name: got.name, bytes };
}

// Converts what the second pane holds with no name given; returns the
// status, the name proposed and, when offered, the file saved under it.
async function unpackInPage() {
  const result = await convert({ name: '' });
  const name = await page.$eval('#decode-name', (element) => element.value);
  if (!result.offered || name === '')
    return { ...result, name };
  const got = await download('#decode-save');
  const bytes = fs.readFileSync(got.file);
  fs.rmSync(got.file);
  return { ...result, name, saved: got.name, bytes };
}

// The lines of a packed text, and a text made of lines again.
const linesOf = (text) => text.toString('latin1').replace(/\n$/, '').split('\n');
const textOf = (lines, end = '\n') => Buffer.from(lines.join(end) + end, 'latin1');

async function packedPart() {
  // ---- File to packed text: exactly what glyphpack writes ----
  const sizes = [0, 1, 2, 47, 48, 49, 1000, CHUNK - 1, CHUNK, CHUNK + 1, 3 * 1024 * 1024 + 2];
  for (const size of sizes) {
    const data = sample(size, size + 70);
    const file = namedFile(`packed ${size} é.bin`, data);
    const expected = packedByLinux(file);
    await openPage('', { packed: true });
    const packed = await packInPage(file);
    same(packed.bytes, expected, `${size} bytes, packed by default: the saved text is glyphpack's`);
    check(packed.name === `${path.basename(file)}.txt` && packed.said.includes('Send the whole packed text as it is'),
          `${size} bytes: saved as ${packed.name}, and the page says what to send`);
    const shown = await page.$eval('#encode-text', (element) => element.value);
    check(expected.toString('utf8').startsWith(shown) && shown.startsWith('#glyphpack begin packed'),
          `${size} bytes: the packed text is shown from its first line`);
    if (size === 1000) {
      await page.click('#encode-copy');
      await statusOf('encode', 'Copied');
      same(Buffer.from(await page.evaluate(() => navigator.clipboard.readText())), expected,
           '1000 bytes: the packed text copied is glyphpack\'s, lines and all');
    }
    // Back through glyphunpack, and through the page.
    const linux = unpackedByLinux(packed.bytes);
    check(linux.status === 0 && linux.files.length === 1 && linux.files[0].name === path.basename(file) &&
          firstDifference(linux.files[0].bytes, data) < 0,
          `${size} bytes: glyphunpack unpacks the page's text (status ${linux.status}, ${linux.files.map((f) => f.name)})`);
    await openPage();
    await (await page.$('#decode-file')).uploadFile(namedFile('mail.txt', expected));
    await statusOf('decode', 'opened');
    const back = await unpackInPage();
    check(back.saved === path.basename(file) && back.said.includes('Packed file found') &&
          back.said.includes(`${size.toLocaleString('en')} byte`),
          `${size} bytes: glyphpack's text opened proposes the recorded name (saved as ${back.saved}; "${back.said.split('\n')[0]}")`);
    same(back.bytes ?? Buffer.alloc(0), data, `${size} bytes: glyphpack's text opened gives the file back exactly`);
  }

  // Too large to keep, without a save dialog: refused before packing.
  {
    const file = path.join(scratch, 'packed-sparse.bin');
    sparse(file, 400 * 1048576);
    await openPage('', { packed: true });
    await (await page.$('#encode-file')).uploadFile(file);
    const said = await settled('encode');
    const progress = await page.$eval('#encode-progress', (element) => element.value);
    check(said.includes('packed text') && said.includes('350 MiB') && said.includes('glyphpack and glyphunpack') &&
          said.includes('was not converted') && progress === 0 && await disabled('encode-save'),
          `400 MiB to pack without a save dialog: refused before packing ("${said}")`);
    fs.rmSync(file);
  }

  // Plain glyph text is one click away, and converts the same file again.
  {
    const data = sample(2000, 71);
    const file = namedFile('switch.bin', data);
    await openPage('', { packed: true });
    await (await page.$('#encode-file')).uploadFile(file);
    await settled('encode');
    await page.click('#encode-plain');
    await statusOf('encode', 'ready to save');
    same(await saved('#encode-save', 'switch.bin.txt'), linux(binglyph, file), 'switched to plain: binglyph\'s text');
    await page.click('#encode-packed');
    await statusOf('encode', 'packed text');
    same(await saved('#encode-save', 'switch.bin.txt'), packedByLinux(file), 'and back to packed: glyphpack\'s text');
    await shoot('packed-text-written');
  }

  // ---- Packed text found in whatever it travelled in ----
  const data = sample(5000, 72);
  const packed = packedByLinux(namedFile('mangled.bin', data));
  const lines = linesOf(packed);
  const quote = (prefix) => textOf(lines.map((line) => prefix + line));
  // A data line broken at its blank, as a mail client breaks a long line.
  const broken = (prefix) => textOf(lines.flatMap((line, i) => (i === 7 ? [prefix + line.slice(0, 5), prefix + line.slice(6)] : [prefix + line])));
  const manglings = [
    { what: 'as it is', text: packed },
    { what: 'a quoted reply', text: Buffer.concat([Buffer.from('On Sun, Dec 20, 2026 at 10:01, Ann wrote:\n'), quote('> ')]) },
    { what: 'quoted twice', text: quote('> > ') },
    { what: 'a ">" glued to every line', text: quote('>') },
    { what: 'a greeting before, a signature after', text: Buffer.concat([Buffer.from('Hello Bob,\n\nhere is the file.\n\n'), packed, Buffer.from('\nBest,\n-- \nAnn\n')]) },
    { what: 'the headers of a whole mail', text: Buffer.concat([Buffer.from(
      'From: Ann <ann@example.org>\nTo: bob@example.org\nSubject: the file\nDate: Sun, 20 Dec 2026 10:01:00 +0000\n' +
      'MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n\n'), packed]) },
    { what: 'a chat nickname and time stamp on every line', text: quote('[10:01] <ann> ') },
    { what: 'CR LF line ends', text: textOf(lines, '\r\n') },
    { what: 'lone CR line ends', text: textOf(lines, '\r') },
    { what: 'blank lines between the lines', text: textOf(lines, '\n\n') },
    { what: 'blanks after every line', text: textOf(lines.map((line) => `${line}  \t`)) },
    { what: 'a line broken at its blank', text: broken('') },
    { what: 'a quoted line broken at its blank', text: broken('> ') },
    { what: 'a line of 1,500,000 glyphs before it, read across chunks', text: Buffer.concat([Buffer.from(`${'~'.repeat(1500000)}\n`), packed]) },
    { what: 'a quoted reply that repeats the block', text: Buffer.concat([packed, Buffer.from('\nOn Sun, Ann wrote:\n'), quote('> ')]),
      also: '1 block repeats a file already found' },
  ];
  for (const c of manglings) {
    await openPage();
    await paste(c.text.toString('latin1'));
    const got = await unpackInPage();
    check(got.saved === 'mangled.bin' && firstDifference(got.bytes ?? Buffer.alloc(0), data) < 0 &&
          (!c.also || got.said.includes(c.also)),
          `packed text, ${c.what}: the file comes back exactly as mangled.bin ("${got.said.replace(/\n/g, ' / ').slice(0, 140)}")`);
    const linuxGot = unpackedByLinux(c.text);
    check(linuxGot.status === 0, `packed text, ${c.what}: glyphunpack takes it too (status ${linuxGot.status})`);
  }
  // A whole mail opened as a file.
  {
    await openPage();
    const mail = Buffer.concat([Buffer.from('From: Ann <ann@example.org>\r\nSubject: the file\r\n\r\nHello,\r\n\r\n'),
      textOf(lines, '\r\n'), Buffer.from('\r\nAnn\r\n')]);
    await (await page.$('#decode-file')).uploadFile(namedFile('saved mail.eml', mail));
    await statusOf('decode', 'opened');
    // The name proposed from the file's name gives way to the recorded one.
    await page.click('#decode-convert');
    const said = await settled('decode');
    const name = await page.$eval('#decode-name', (element) => element.value);
    check(name === 'mangled.bin' && said.includes('the one the block records'),
          `a whole mail opened as a file: its recorded name replaces the one proposed from the file's (${name})`);
    await shoot('packed-block-found');
    same(await saved('#decode-save', 'mangled.bin'), data, 'a whole mail opened as a file: the file comes back exactly');
  }

  // ---- Refused, naming what is wrong, with nothing offered ----
  // Greeting lines before the block shift its lines in the text.
  const greeting = ['Hello Bob,', ''];
  const within = (changed) => textOf([...greeting, ...changed]);
  const damaged = [...lines];
  damaged[9] = damaged[9].slice(0, 40) + (damaged[9][40] === 'A' ? 'B' : 'A') + damaged[9].slice(41);
  const swapped = [...lines];
  [swapped[9], swapped[10]] = [swapped[10], swapped[9]];
  // The end and digest lines of a file of another size or content under
  // the same name: valid lines, numbered as this block's.
  const otherEnd = (bytes) => linesOf(packedByLinux(namedFile('mangled.bin', bytes))).slice(-2);
  const shorter = data.subarray(0, 4999);
  const changed = Buffer.from(data);
  changed[100] ^= 1;
  check(data[4999] !== 0 && glyphsOf(4999) === glyphsOf(5000), 'the last byte of the sample is not zero, and 4,999 bytes take as many lines');
  const refusals = [
    { what: 'a damaged line', text: within(damaged), says: ['line 10 of the packed block of mangled.bin (line 12 of the text) is damaged'] },
    { what: 'a missing line', text: within(lines.filter((_, i) => i !== 9)), says: ['line 10 of the packed block of mangled.bin (line 12 of the text) is missing'] },
    { what: 'two lines swapped', text: within(swapped), says: ['line 10 of the packed block of mangled.bin (line 12 of the text) is missing'] },
    { what: 'a line repeated', text: within([...lines.slice(0, 12), lines[9], ...lines.slice(12)]),
      says: ['line 10 of the packed block of mangled.bin (line 15 of the text) comes again or out of order'] },
    { what: 'the size of a shorter file', text: within([...lines.slice(0, -2), ...otherEnd(shorter)]), says: ['does not match the size it records'] },
    { what: 'the SHA-256 of another file', text: within([...lines.slice(0, -2), ...otherEnd(changed)]), says: ['does not match the SHA-256 it records'] },
    { what: 'the text cut before its end', text: within(lines.slice(0, -3)), says: ['the text ends before its end line'] },
    { what: 'a new block before the end', text: within([...lines.slice(0, 20), ...lines]), says: ['a new block begins before its end', 'Packed file found'], offered: true },
  ];
  for (const c of refusals) {
    await openPage();
    await paste(c.text.toString('latin1'));
    const got = await unpackInPage();
    const missing = c.says.filter((words) => !got.said.includes(words));
    check(missing.length === 0 && got.offered === (c.offered ?? false) && (c.offered || got.said.includes('Nothing is offered')),
          `packed text with ${c.what}: ${c.offered ? 'the whole block offered' : 'refused, nothing offered'}, saying ` +
          `${JSON.stringify(c.says)} ("${got.said.replace(/\n/g, ' / ')}")`);
    // glyphunpack names the same line.
    const named = /line (\d+) of the packed block of mangled.bin \(line (\d+) of the text\)/.exec(got.said);
    if (named) {
      const linuxGot = unpackedByLinux(c.text);
      check(linuxGot.said.includes(`Line ${named[1]} of the block (line ${named[2]} of the text)`),
            `packed text with ${c.what}: glyphunpack names the same line ("${linuxGot.said.split('\n').slice(1).join(' / ')}")`);
    }
    if (c.what === 'a damaged line')
      await shoot('packed-refused');
  }

  // ---- The recorded name reduced to a plain file name ----
  const hostile = [
    { name: '.profile', proposed: 'profile' },
    { name: 'a"b:c.txt', proposed: 'a_b_c.txt' },
    { name: '..\\..\\Windows\\win.ini', proposed: 'win.ini' },
    { name: 'C:\\boot.ini', proposed: 'boot.ini' },
    { name: 'tab\there|<>.bin', proposed: 'tab_here___.bin' },
    { name: ' trailing. ', proposed: 'trailing' },
    { name: `${'n'.repeat(240)}.tar.gz`, proposed: `${'n'.repeat(197)}.gz` },
    { name: Buffer.from('a\xffb.bin', 'latin1'), proposed: 'a\ufffdb.bin' },
    { name: ' . ', proposed: '' },
  ];
  for (const c of hostile) {
    const bytes = sample(500, 73);
    const folder = fs.mkdtempSync(path.join(scratch, 'hostile.'));
    fs.writeFileSync(Buffer.concat([Buffer.from(`${folder}/`), Buffer.from(c.name)]), bytes);
    // The one file of the folder, named to glyphpack by the shell, byte
    // for byte.
    const run = spawnSync('sh', ['-c', 'for f in * .[!.]* ..?*; do [ -e "$f" ] && exec "$0" "$f"; done', glyphpack],
      { cwd: folder });
    const shownName = JSON.stringify(Buffer.from(c.name).toString('latin1')).slice(0, 40);
    check(run.status === 0, `recorded name ${shownName}: glyphpack packs it (status ${run.status})`);
    await openPage();
    await paste(run.stdout.toString('latin1'));
    const got = await unpackInPage();
    if (c.proposed === '')
      check(got.name === '' && got.said.includes('no plain file name') && got.said.includes('Packed file found'),
            `recorded name ${shownName}: nothing proposed, a name asked for ("${got.said.replace(/\n/g, ' / ')}")`);
    else
      check(got.name === c.proposed && got.saved === c.proposed && firstDifference(got.bytes, bytes) < 0,
            `recorded name ${shownName}: proposed and saved as ${String(JSON.stringify(got.saved)).slice(0, 40)}`);
  }

  // ---- Several files in one text ----
  {
    const first = sample(700, 74);
    const second = sample(900, 75);
    const text = Buffer.concat([Buffer.from('<ann> the first:\n'), packedByLinux(namedFile('first.bin', first)),
      Buffer.from('<bob> and the second:\n'), packedByLinux(namedFile('second.bin', second)),
      Buffer.from('<ann> the first again:\n'), packedByLinux(namedFile('first.bin', first))]);
    await openPage();
    await paste(text.toString('latin1'));
    let got = await unpackInPage();
    check(got.saved === 'first.bin' && firstDifference(got.bytes, first) < 0 && got.said.includes('(1 of 2)') &&
          got.said.includes('1 more file: second.bin') && got.said.includes('1 block repeats'),
          `three blocks, two files: the first offered, the other named ("${got.said.replace(/\n/g, ' / ')}")`);
    await page.click('#decode-next');
    const said = await settled('decode');
    check(said.includes('(2 of 2)') && (await page.$eval('#decode-name', (element) => element.value)) === 'second.bin',
          `Next file offers the second ("${said.split('\n')[0]}")`);
    same(await saved('#decode-save', 'second.bin'), second, 'the second file saved exactly');
  }

  // ---- Text without a block: the plain way, as before ----
  {
    await openPage();
    await paste(`#glyphpack mentioned in passing\n${smallText}`);
    const result = await convert({ name: 'plain.bin', size: '' });
    check(result.offered && !result.said.includes('Packed'), `a text naming the marker but holding no block goes the plain way ("${result.said.split('\n')[0]}")`);
    await openPage();
    await paste(smallText);
    const unnamed = await convert({ name: '' });
    check(!unnamed.offered && unnamed.said.includes('Give the name'), 'plain glyph text without a name: the name is asked for');
  }

  // ---- Files opened: read as plain glyph text, again for blocks only
  // where a "#" was seen, cleaned or not ----
  {
    const lines = smallText.match(/.{1,64}/g);
    // Letters are glyphs: a "#" alone on its line is what cleaning drops whole.
    const withMark = `${lines.slice(0, 20).join('\n')}\n#\n${lines.slice(20).join('\n')}\n`;
    const packedFile = namedFile('opened.bin', small);
    const cases = [
      { label: 'plain glyph text with a "#" line among its lines', text: Buffer.from(withMark, 'latin1'),
        clean: true, packed: false },
      { label: 'plain glyph text broken into lines', text: Buffer.from(`${lines.join('\n')}\n`, 'latin1'),
        clean: true, packed: false },
      { label: 'packed text, cleaned', text: packedByLinux(packedFile), clean: true, packed: true },
      { label: 'packed text, not cleaned', text: packedByLinux(packedFile), clean: false, packed: true },
      { label: 'packed text after 3 MiB of plain glyph text', clean: true, packed: true,
        text: Buffer.concat([Buffer.from(`${'ABCD'.repeat(786432)}\n`), packedByLinux(packedFile)]) },
      { label: 'packed text with two lines swapped', clean: true, packed: true, refused: true,
        text: (() => {
          const packedLines = packedByLinux(packedFile).toString('latin1').split('\n');
          [packedLines[3], packedLines[4]] = [packedLines[4], packedLines[3]];
          return Buffer.from(packedLines.join('\n'), 'latin1');
        })() },
    ];
    for (const c of cases) {
      const file = path.join(scratch, 'opened.txt');
      fs.writeFileSync(file, c.text);
      await openPage();
      await (await page.$('#decode-file')).uploadFile(file);
      await statusOf('decode', 'opened');
      const result = await convert({ name: 'typed.bin', size: '5,000', clean: c.clean });
      const bytes = result.offered ? await saved('#decode-save', 'typed.bin') : Buffer.alloc(0);
      if (c.refused) {
        check(!result.offered && result.said.includes('Refused') && result.said.includes('line'),
              `opened, ${c.label}: refused, nothing offered ("${result.said.replace(/\n/g, ' / ')}")`);
        continue;
      }
      check(result.offered && result.said.includes('Packed') === c.packed && firstDifference(bytes, small) < 0,
            `opened, ${c.label}: ${c.packed ? 'unpacked' : 'decoded'} exactly (offered ${result.offered}, ` +
            `${bytes.length} bytes, first difference ${firstDifference(bytes, small)}: "${result.said.replace(/\n/g, ' / ')}")`);
    }
  }
}

// ---- Too large to keep: refused before converting, or written to a file ----
async function refusalsPart() {
  const cases = [];
  for (const [label, size] of [['400 MiB', 400 * 1048576], ['1 GiB', 1024 * 1048576]]) {
    const file = path.join(scratch, `sparse-${label.replace(' ', '')}.bin`);
    sparse(file, size);
    // Text as long as the glyph text of that size.
    const text = path.join(scratch, `sparse-${label.replace(' ', '')}.txt`);
    sparse(text, glyphsOf(size));
    cases.push({ label, file, text, size });
  }
  for (const c of cases) {
    await openPage();
    await (await page.$('#encode-file')).uploadFile(c.file);
    let said = await settled('encode');
    let progress = await page.$eval('#encode-progress', (element) => element.value);
    check(said.includes('350 MiB') && said.includes('binglyph and glyphbin') && said.includes('was not converted') &&
          progress === 0 && await disabled('encode-save'),
          `${c.label} to encode without a save dialog: refused before converting ("${said}")`);
    await openPage();
    await (await page.$('#decode-file')).uploadFile(c.text);
    await statusOf('decode', 'opened');
    const result = await convert({ size: '' });
    progress = await page.$eval('#decode-progress', (element) => element.value);
    check(result.said.includes('350 MiB') && result.said.includes('was not converted') && progress === 0 && !result.offered,
          `${c.label} of text to decode without a save dialog: refused before converting ("${result.said}")`);
    if (c.label === '1 GiB')
      await shoot('refused-too-large');
  }
  // A size given that is too large, for a short text.
  await openPage();
  await paste(smallText);
  let result = await convert({ size: '400,000,000' });
  check(result.said.includes('The file would be 400,000,000 bytes') && !result.offered,
        `a size of 400,000,000 bytes without a save dialog: refused before converting ("${result.said}")`);

  // With the save dialog: refused, failed or cancelled writes leave no file.
  const big = cases[0].file;
  await openPage('disk-refused');
  await (await page.$('#encode-file')).uploadFile(big);
  let said = await settled('encode');
  check(said.includes('too many to keep in the page') && !(await disabled('encode-save')),
        `400 MiB with a save dialog: offered to write straight to a file ("${said.slice(0, 80)}…")`);
  await page.click('#encode-save');
  said = await settled('encode');
  check(said.startsWith('No file chosen') && standInFiles.size === 0, `the dialog closed: nothing written ("${said}")`);

  await openPage('disk-full');
  await (await page.$('#encode-file')).uploadFile(big);
  await settled('encode');
  await page.click('#encode-save');
  said = await settled('encode');
  let entry = standInFiles.get('sparse-400MiB.bin.txt');
  check(entry?.state === 'aborted' && entry.writes === 2 && said.includes('not enough space'),
        `the third write fails: the file is aborted after 2 writes (${entry?.state}, ${entry?.writes}; "${said}")`);
  standInFiles.clear();

  await openPage('disk');
  await (await page.$('#encode-file')).uploadFile(big);
  await settled('encode');
  await page.click('#encode-save');
  await underWay('encode');
  await page.click('#encode-cancel');
  said = await settled('encode');
  entry = standInFiles.get('sparse-400MiB.bin.txt');
  check(entry?.state === 'aborted' && said.startsWith('Cancelled'), `Cancel while writing: the file is aborted (${entry?.state})`);
  standInFiles.clear();

  await openPage('disk');
  await paste(smallText);
  result = await convert({ size: '400,000,000', name: 'short.bin' });
  entry = standInFiles.get('short.bin');
  check(entry?.state === 'aborted' && result.said.includes('Refused') && result.said.includes('Nothing was written into short.bin'),
        `too short for its size, written to a chosen file: the file is aborted ("${result.said}")`);
  await shoot('refused-short-chosen-file');
  standInFiles.clear();
}

// ---- Without scripts, without WebAssembly ----
async function withoutPart() {
  await openPage('no-wasm');
  const said = await page.$eval('#decode-status', (element) => element.textContent);
  check(said.includes('cannot run WebAssembly') && said.includes('another browser') && said.includes('binglyph and glyphbin') &&
        await disabled('decode-convert') && await disabled('encode-file'),
        `without WebAssembly the page says what to do and offers nothing ("${said}")`);
  await shoot('no-webassembly');
  await page.setJavaScriptEnabled(false);
  await page.goto('about:blank');
  await page.goto(pageUrl);
  const shown = await page.$eval('body', (body) => body.innerText);
  check(shown.includes('This page converts with JavaScript, which is turned off') && !shown.includes('Choose a file'),
        'with JavaScript off the page says so, and shows no controls that would do nothing');
  await shoot('no-javascript');
  await page.setJavaScriptEnabled(true);
}

// ---- The module the browser takes ----
// Chromium validates vector instructions, so the page loads that module;
// where a browser refuses them, the portable one, which converts the same.
async function modulePart() {
  for (const [mode, id] of [['modules', 'glyph-module'], ['modules-refused', 'glyph-module-portable']]) {
    await openPage(mode);
    const [compiled, size] = await page.evaluate((element) =>
      [window.compiledSizes, atob(document.getElementById(element).textContent.trim()).length], id);
    check(compiled.length === 1 && compiled[0] === size,
          `${mode === 'modules' ? 'vector instructions validated' : 'vector instructions refused'}: ` +
          `the page loads ${id} (compiled: ${compiled.join(', ')} bytes; ${id}: ${size})`);
    const length = 3 * 1024 * 1024 + 2;
    const file = path.join(scratch, `${mode}.bin`);
    fs.writeFileSync(file, sample(length, 21));
    const glyphs = linux(binglyph, file);
    const textFile = path.join(scratch, `${mode}.txt`);
    fs.writeFileSync(textFile, glyphs);
    same(await encodeFile(file), glyphs, `${id}: the saved glyph text is binglyph's`);
    const back = await decodeFile(textFile, `${mode}.out`, String(length));
    same(back.bytes, fs.readFileSync(file), `${id}: the text opened gives the file back`);
  }
}

// ---- Nothing asked for in all the states above ----
async function requestsPart() {
  const others = requests.filter(fromElsewhere);
  check(others.length === 0, `in every state the page requested nothing but itself (${requests.length} loads; ` +
        `others: ${others.join(' ') || 'none'})`);
}

// ---- Results of 350 MiB to 1 GiB ----
async function largePart() {
  const MiB = 1048576;
  // Saved through the browser's download: the largest result kept.
  {
    const file = path.join(scratch, 'kept.bin');
    largeSample(file, 350 * MiB / 4 * 3, 21);
    const glyphs = linuxFile(binglyph, file);
    await openPage();
    await (await page.$('#encode-file')).uploadFile(file);
    const said = await settled('encode');
    let got = await download('#encode-save');
    sameFile(got.file, glyphs, `262.5 MiB encoded to 350 MiB of glyph text, downloaded: binglyph's ("${said.slice(0, 70)}…")`);
    fs.rmSync(got.file);
    fs.rmSync(file);
    const data = path.join(scratch, 'kept-decoded.bin');
    largeSample(data, 350 * MiB, 22);
    const text = linuxFile(binglyph, data);
    await openPage();
    await (await page.$('#decode-file')).uploadFile(text);
    await statusOf('decode', 'opened');
    await convert({ size: String(350 * MiB), name: 'kept.out' });
    got = await download('#decode-save');
    sameFile(got.file, data, '350 MiB decoded, downloaded: the file exactly');
    fs.rmSync(got.file);
    for (const name of [data, text, glyphs])
      fs.rmSync(name);
  }
  // Written into the file chosen in the save dialog (the stand-in).
  for (const [label, size] of [['400 MiB', 400 * MiB], ['1 GiB', 1024 * MiB]]) {
    const file = path.join(scratch, 'chosen.bin');
    largeSample(file, size, 23);
    const glyphs = linuxFile(binglyph, file);
    await openPage('disk');
    await (await page.$('#encode-file')).uploadFile(file);
    await settled('encode');
    await page.click('#encode-save');
    let said = await settled('encode');
    let entry = standInFiles.get('chosen.bin.txt');
    check(entry?.state === 'closed', `${label} encoded into a chosen file: closed (${entry?.state}; "${said}")`);
    sameFile(entry.path, glyphs, `${label} encoded into a chosen file: binglyph's text`);
    let held = await heldMiB();
    check(held < 64, `${label} encoded into a chosen file: the page holds ${held.toFixed(1)} MiB`);
    fs.rmSync(entry.path);
    await openPage('disk');
    await (await page.$('#decode-file')).uploadFile(glyphs);
    await statusOf('decode', 'opened');
    said = (await convert({ size: String(size), name: 'chosen.out' })).said;
    entry = standInFiles.get('chosen.out');
    check(entry?.state === 'closed', `${label} decoded into a chosen file: closed (${entry?.state}; "${said}")`);
    sameFile(entry.path, file, `${label} decoded into a chosen file: the file exactly`);
    held = await heldMiB();
    check(held < 64, `${label} decoded into a chosen file: the page holds ${held.toFixed(1)} MiB`);
    for (const name of [entry.path, file, glyphs])
      fs.rmSync(name);
    standInFiles.clear();
  }
}

// ---- Packed text too large to keep, through the file chosen ----
async function packedLargePart() {
  const MiB = 1048576;
  const file = path.join(scratch, 'packed-large.bin');
  largeSample(file, 400 * MiB, 24);
  const expected = path.join(scratch, 'packed-large.txt');
  const run = spawnSync(glyphpack, ['packed-large.bin', 'packed-large.txt'], { cwd: scratch, stdio: 'ignore' });
  check(run.status === 0, `glyphpack packs 400 MiB (status ${run.status})`);
  await openPage('disk', { packed: true });
  await (await page.$('#encode-file')).uploadFile(file);
  let said = await settled('encode');
  check(said.includes('too many to keep in the page'), `400 MiB to pack: offered to write straight to a file ("${said.slice(0, 90)}…")`);
  await page.click('#encode-save');
  said = await settled('encode');
  let entry = standInFiles.get('packed-large.bin.txt');
  check(entry?.state === 'closed', `400 MiB packed into a chosen file: closed (${entry?.state}; "${said.slice(0, 90)}…")`);
  sameFile(entry.path, expected, '400 MiB packed into a chosen file: glyphpack\'s text');
  let held = await heldMiB();
  check(held < 64, `400 MiB packed into a chosen file: the page holds ${held.toFixed(1)} MiB`);
  fs.rmSync(entry.path);
  standInFiles.clear();
  await openPage('disk');
  await (await page.$('#decode-file')).uploadFile(expected);
  await statusOf('decode', 'opened');
  said = (await convert({ name: '' })).said;
  entry = standInFiles.get('packed-large.bin');
  check(entry?.state === 'closed' && said.includes('Packed file found'),
        `glyphpack's text of 400 MiB unpacked into a chosen file of its recorded name: closed (${entry?.state}; "${said.split('\n')[0]}")`);
  sameFile(entry.path, file, 'glyphpack\'s text of 400 MiB unpacked into a chosen file: the file exactly');
  held = await heldMiB();
  check(held < 64, `400 MiB unpacked into a chosen file: the page holds ${held.toFixed(1)} MiB`);
  for (const name of [entry.path, file, expected])
    fs.rmSync(name);
  standInFiles.clear();
}

// ---- A long paste against the same text opened ----
async function benchPart() {
  const data = path.join(scratch, 'bench.bin');
  largeSample(data, 37.5 * 1048576, 31);
  const textFile = linuxFile(binglyph, data);
  const text = fs.readFileSync(textFile, 'latin1');
  const rounds = 5;
  const times = { file: [], paste: [], pasted: [] };
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  for (let round = 0; round < rounds; ++round) {
    await openPage();
    await setField('decode-name', 'bench.out');
    let started = performance.now();
    await (await page.$('#decode-file')).uploadFile(textFile);
    await page.click('#decode-convert');
    await settled('decode');
    times.file.push(performance.now() - started);

    await openPage();
    await setField('decode-name', 'bench.out');
    // The text onto the clipboard: the browser's own copy, in answer to a
    // click, with the text put in by a copy handler.
    await page.evaluate((value) => {
      window.copied = new Promise((resolve) => {
        document.querySelector('h1').addEventListener('click', () => {
          document.addEventListener('copy', (event) => {
            event.clipboardData.setData('text/plain', value);
            event.preventDefault();
          }, { once: true });
          resolve(document.execCommand('copy'));
        }, { once: true });
      });
    }, text);
    await page.click('h1');
    check(await page.evaluate(() => window.copied), `round ${round + 1}: the text is on the clipboard`);
    await page.focus('#decode-text');
    started = performance.now();
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.getElementById('decode-text').placeholder.startsWith('Pasted'),
      { timeout: 60000, polling: 10 });
    times.pasted.push(performance.now() - started);
    await page.click('#decode-convert');
    await settled('decode');
    times.paste.push(performance.now() - started);
    const got = await download('#decode-save');
    sameFile(got.file, linuxFile(glyphbin, textFile), `round ${round + 1}: the pasted text converts as glyphbin converts it`);
    fs.rmSync(got.file);
  }
  const file = median(times.file) / 1000;
  const pasteTime = median(times.paste) / 1000;
  console.log(`${(text.length / 1e6).toFixed(1)} MB of glyph text, median of ${rounds} rounds: ` +
              `opened and converted ${file.toFixed(2)} s, pasted and converted ${pasteTime.toFixed(2)} s ` +
              `(of which the paste ${(median(times.pasted) / 1000).toFixed(2)} s), ` +
              `ratio ${(pasteTime / file).toFixed(2)}`);
}

// Each part runs to its end or stops with a failure of its own; the next
// part starts on a fresh page.
const parts = {
  main: [mainPart, damagePart, sizeFieldPart, namesPart, racesPart, readerPart, refusalsPart, packedPart, withoutPart, modulePart,
         requestsPart],
  packed: [packedPart],
  reader: [readerPart],
  large: [largePart, packedLargePart],
  bench: [benchPart],
};
try {
  if (!parts[part])
    throw new Error(`no part ${part}`);
  for (const run of parts[part]) {
    try {
      await run();
    } catch (error) {
      check(false, `${run.name} stopped: ${error.stack}`);
      await page.setJavaScriptEnabled(true);
    }
  }
} catch (error) {
  check(false, `the run stopped: ${error.stack}`);
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
console.log(failures === 0 ? 'All checks passed.' : `${failures} checks failed.`);
process.exit(failures === 0 ? 0 : 1);
