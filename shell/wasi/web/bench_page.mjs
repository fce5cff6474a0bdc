// node bench_page.mjs CHROMIUM TOOLS_FOLDER SIZE_MIB ROUNDS PAGE.html...
// The pages in headless Chromium in one sitting: each round opens every
// page in turn, encodes a file of SIZE_MIB MiB of random bytes (from
// choosing the file to the end of the conversion, the reading included)
// and decodes its glyph text the same way.  Prints the median seconds of
// each page and each one's ratio to the first page's, twice: as puppeteer
// sees them, and on the page's own clock.  puppeteer-core is
// taken from TOOLS_FOLDER (test_page.sh installs it there).
import { createRequire } from 'node:module';
import { randomFillSync } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [chromium, tools, sizeMiB, rounds, ...pageNames] = process.argv.slice(2);
const pages = pageNames.map((name) => path.resolve(name));
const require = createRequire(path.join(path.resolve(tools), 'node_modules') + '/');
const puppeteer = require('puppeteer-core');

const scratch = fs.mkdtempSync(path.join(fs.existsSync('/dev/shm') ? '/dev/shm' : os.tmpdir(), 'glyph_bench.'));
const dataFile = path.join(scratch, 'data.bin');
const size = Number(sizeMiB) * 1024 * 1024;
const data = Buffer.alloc(size);
for (let at = 0; at < size; at += 65536)
  randomFillSync(data, at, Math.min(65536, size - at));
fs.writeFileSync(dataFile, data);

const args = ['--disable-gpu', '--no-first-run', `--user-data-dir=${path.join(scratch, 'profile')}`];
if (process.getuid && process.getuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, protocolTimeout: 600000 });
const page = await browser.newPage();

async function statusOf(pane, word) {
  await page.waitForFunction((id, text) => document.getElementById(id).textContent.includes(text),
    { timeout: 600000, polling: 10 }, `${pane}-status`, word);
}

// The page's own clock, from the browser's news of the file chosen (or of
// the click on Convert) to the status that says the conversion is done:
// what puppeteer adds to each run is left out.  Set before each run: the
// clock starts at the starter's first `type` event.
async function clockFrom(starter, type, pane, word) {
  await page.evaluate((starterId, eventType, statusId, text) => {
    window.benchTimes = {};
    document.getElementById(starterId).addEventListener(eventType,
      () => { window.benchTimes.start = performance.now(); }, { capture: true, once: true });
    const status = document.getElementById(statusId);
    new MutationObserver((changes, observer) => {
      if (status.textContent.includes(text)) {
        window.benchTimes.end = performance.now();
        observer.disconnect();
      }
    }).observe(status, { childList: true, characterData: true, subtree: true });
  }, starter, type, `${pane}-status`, word);
}

async function clockedSeconds() {
  const { start, end } = await page.evaluate(() => window.benchTimes);
  return (end - start) / 1000;
}

// Seconds to encode the data file, then to decode textFile.
// Pages that write packed text by default are timed on plain glyph text,
// as the pages before them wrote it.
async function choosePlain() {
  const plain = await page.$('#encode-plain');
  if (plain)
    await plain.click();
}

async function timesOf(pagePath, textFile) {
  await page.goto(`file://${pagePath}`);
  await page.waitForSelector('body[data-ready="yes"]');
  await choosePlain();
  await clockFrom('encode-file', 'change', 'encode', 'became');
  let started = performance.now();
  await (await page.$('#encode-file')).uploadFile(dataFile);
  await statusOf('encode', 'became');
  const encode = (performance.now() - started) / 1000;
  const encodeInPage = await clockedSeconds();
  await page.goto(`file://${pagePath}`);
  await page.waitForSelector('body[data-ready="yes"]');
  await clockFrom('decode-file', 'change', 'decode', 'opened');
  started = performance.now();
  await (await page.$('#decode-file')).uploadFile(textFile);
  await statusOf('decode', 'opened');
  let decodeInPage = await clockedSeconds();
  await clockFrom('decode-convert', 'click', 'decode', 'save');
  await page.click('#decode-convert');
  await statusOf('decode', 'save');
  const decode = (performance.now() - started) / 1000;
  decodeInPage += await clockedSeconds();
  return [encode, decode, encodeInPage, decodeInPage];
}

// The glyph text, as the first page saves it.
const textFile = path.join(scratch, 'data.txt');
{
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: scratch, eventsEnabled: true });
  const done = new Promise((resolve) => session.on('Browser.downloadProgress', (event) => {
    if (event.state === 'completed')
      resolve();
  }));
  await page.goto(`file://${pages[0]}`);
  await page.waitForSelector('body[data-ready="yes"]');
  await choosePlain();
  await (await page.$('#encode-file')).uploadFile(dataFile);
  await statusOf('encode', 'became');
  await page.click('#encode-save');
  await done;
  fs.renameSync(path.join(scratch, 'data.bin.txt'), textFile);
}

const times = pages.map(() => [[], [], [], []]);
for (let round = 0; round < Number(rounds); ++round)
  for (const [i, pagePath] of pages.entries())
    for (const [measure, seconds] of (await timesOf(pagePath, textFile)).entries())
      times[i][measure].push(seconds);
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`${sizeMiB} MiB through each page, median of ${rounds} rounds (seconds; ratio to the first page); ` +
            'as puppeteer sees it, then on the page\'s clock');
const medians = times.map((page) => page.map(median));
const shown = (i, measure) => `${medians[i][measure].toFixed(2)} (${(medians[i][measure] / medians[0][measure]).toFixed(2)})`;
for (const [i, pagePath] of pages.entries())
  console.log(`${pagePath}: encode ${shown(i, 0)}, decode ${shown(i, 1)}; ` +
              `in the page: encode ${shown(i, 2)}, decode ${shown(i, 3)}`);
