'use strict';
// The page's side of the conversions: it reads a file or the pasted text
// one chunk at a time into the module's memory, lets the module's
// converters turn the chunk into glyph text or bytes, and hands each
// result chunk on: gathered into large Blob parts, or written straight to a
// file that the user chose, so that the page holds only a few slices of
// the input and one part's worth of the result, whatever the size.
//
// The module has one set of buffers, so one conversion runs at a time:
// starting another cancels the running one first, and while one runs the
// controls that would start another are off.

// Text past this many characters is shown only in part.
const SHOWN_GLYPHS = 64 * 2048;
// Text past this many characters is saved rather than copied.
const COPIED_GLYPHS = 32 * 1024 * 1024;
// The largest result kept in the page for the browser's download: saving
// 350 MiB this way works in Chromium, 400 MiB and more was seen cancelled.
// Larger results go straight to a file where the browser can write one.
const KEPT_BYTES = 350 * 1024 * 1024;
// A pasted text longer than this goes to the converter, not the text box.
const PASTE_SHOWN = 65536;
// Names are cut to this many bytes of UTF-8, well within what file
// systems take once the browser has added its own suffix while saving.
const NAME_BYTES = 200;

const byId = (id) => document.getElementById(id);

let converters = null;

// The element of the module to load: the one with vector instructions
// where the browser validates a function that holds one (v128.const), else
// the portable one.  Asked once, when the page loads the converters, after
// it has found that the browser runs WebAssembly at all.
function convertersModuleId() {
  const vectorTest = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // header, version 1
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00, // a type: no parameters, no results
    0x03, 0x02, 0x01, 0x00, // a function of that type
    0x0a, 0x17, 0x01, 0x15, 0x00, // its code, 21 bytes with no locals:
    0xfd, 0x0c, ...new Array(16).fill(0), // v128.const 0
    0x1a, 0x0b, // drop, end
  ]);
  return WebAssembly.validate(vectorTest) ? 'glyph-module' : 'glyph-module-portable';
}

function loadConverters() {
  const text = byId(convertersModuleId()).textContent.trim();
  const binary = atob(text);
  const code = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i)
    code[i] = binary.charCodeAt(i);
  const module = new WebAssembly.Module(code);
  const instance = new WebAssembly.Instance(module, {});
  const exports = instance.exports;
  if (exports._initialize)
    exports._initialize();
  return exports;
}

function memoryAt(pointer, length) {
  return new Uint8Array(converters.memory.buffer, pointer, length);
}

function plural(count, one, many) {
  return `${count.toLocaleString('en')} ${count === 1 ? one : many}`;
}

function say(pane, text) {
  byId(`${pane}-status`).textContent = text;
}

// How long a conversion keeps the page busy between two pauses: short
// enough for the progress bar to move and Cancel to answer at once, long
// enough that the pauses cost little next to the chunks.
const BUSY_MS = 40;
let pausedAt = 0;

// Lets the browser paint and take clicks (Cancel), once BUSY_MS have
// passed since the last pause: a message to itself, which, unlike a timer,
// is not held back for 4 ms.
async function pauseNow() {
  if (performance.now() - pausedAt < BUSY_MS)
    return;
  await new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
  pausedAt = performance.now();
}

// A result kept in the page is gathered into parts of this size: making a
// Blob costs more than copying its bytes, and in Chromium 133 MiB made
// into parts of 1 MiB took 1.7 times as long as into parts of 16 MiB, and
// 64 MiB parts (with the reading below) took a fifth off a conversion.
const GATHERED_BYTES = 64 * 1024 * 1024;

// Gathers the chunks put into one Blob of at most `largest` bytes.  Each
// chunk is copied into a staging buffer, which becomes a part once full:
// a Blob copies the bytes it is made of, so the buffer is used again, and
// no part holds a view of the module's memory.
function gatherer(largest) {
  const staging = new Uint8Array(Math.max(1, Math.min(largest, GATHERED_BYTES)));
  const parts = [];
  let filled = 0;
  return {
    put(bytes) {
      for (let at = 0; at < bytes.length;) {
        const count = Math.min(bytes.length - at, staging.length - filled);
        staging.set(bytes.subarray(at, at + count), filled);
        filled += count;
        at += count;
        if (filled === staging.length) {
          parts.push(new Blob([staging]));
          filled = 0;
        }
      }
    },
    blob() {
      parts.push(new Blob([staging.subarray(0, filled)]));
      filled = 0;
      return new Blob(parts, { type: 'application/octet-stream' });
    },
  };
}

const PROGRAMS = 'the programs binglyph and glyphbin';
const KEPT_LIMIT_TEXT = `${plural(KEPT_BYTES, 'byte', 'bytes')} (350 MiB)`;

// ---- Names ----

function utf8Length(text) {
  return new TextEncoder().encode(text).length;
}

// The plain file name that browsers save as given: the last part of a
// path, without the characters that file systems refuse, without leading
// and trailing dots and blanks, cut to NAME_BYTES keeping its extension.
function reduceName(name) {
  let plain = name.split(/[/\\]/).pop();
  plain = plain.replace(/[\u0000-\u001f\u007f"*:<>?|]/g, '_');
  plain = plain.replace(/^[\s.]+|[\s.]+$/g, '');
  if (utf8Length(plain) <= NAME_BYTES)
    return plain;
  const extension = (/\.[^.\s]{1,16}$/.exec(plain) || [''])[0];
  const base = [...plain.slice(0, plain.length - extension.length)];
  while (base.length > 0 && utf8Length(base.join('') + extension) > NAME_BYTES)
    base.pop();
  return base.join('').replace(/[\s.]+$/, '') + extension;
}

// ---- Saving ----

function canWriteToDisk() {
  return typeof window.showSaveFilePicker === 'function';
}

function saveBlob(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function savedNote(name, size) {
  return `Saved as ${name} (${plural(size, 'byte', 'bytes')}): it should appear in your downloads folder, ` +
    `or where the browser asked you to put it. If it does not, look in the browser's list of downloads ` +
    `(Ctrl+J); where downloads are blocked, use ${PROGRAMS}.`;
}

function tooLargeNote(what, size, programs = PROGRAMS) {
  return `${what} ${plural(size, 'byte', 'bytes')}, more than the ${KEPT_LIMIT_TEXT} that this ` +
    `browser can save from the page, so it was not converted. Use ${programs}, or a browser that writes ` +
    'files straight to disk (a current Chrome or Edge on a computer).';
}

// Asks where to write a large result.  Returns the file handle, or null
// (said in the pane) when the user or the browser refused.
async function chooseFile(pane, name) {
  try {
    return await window.showSaveFilePicker({ suggestedName: name });
  } catch (error) {
    say(pane, error.name === 'AbortError' ? 'No file chosen: nothing was converted or saved.'
      : `The browser refused to write a file (${error.message}): nothing was saved. Use ${PROGRAMS}.`);
    return null;
  }
}

// ---- One conversion at a time ----

let running = null;
let requests = 0;

// Ends a conversion that was cancelled, by an error that says why.
function stopIfCancelled(job) {
  if (job.cancelled)
    throw Object.assign(new Error(job.cancelled), { cancelled: true });
}

// Runs work(job) as the one conversion, once the running one (if any) has
// stopped.  A request made while waiting supersedes this one.
async function startJob(pane, work) {
  const ticket = ++requests;
  await cancelRunning('a new conversion was started');
  if (ticket !== requests || running !== null)
    return;
  const job = { pane, cancelled: null };
  running = job;
  refreshControls();
  job.done = (async () => {
    try {
      await work(job);
    } catch (error) {
      if (error.cancelled)
        say(pane, `Cancelled (${error.message}): nothing is offered to save.`);
      else
        say(pane, `The conversion failed: ${error.message.replace(/\.$/, '')}. Nothing is offered to save.`);
    } finally {
      running = null;
      refreshControls();
    }
  })();
  await job.done;
}

async function cancelRunning(reason, pane = null) {
  while (running !== null && (pane === null || running.pane === pane)) {
    running.cancelled = reason;
    await running.done;
  }
}

// The controls that start a conversion or change its input.
const STARTERS = ['encode-file', 'encode-packed', 'encode-plain', 'decode-file', 'decode-text', 'decode-clean',
  'decode-size', 'decode-name', 'decode-convert', 'decode-next'];

function refreshControls() {
  const busy = running !== null;
  for (const id of STARTERS)
    byId(id).disabled = busy;
  for (const zone of ['encode-drop', 'decode-drop'])
    byId(zone).classList.toggle('busy', busy);
  byId('encode-save').disabled = busy || !encoded.ready;
  byId('encode-copy').disabled = busy || encoded.blob === null || encoded.glyphs > COPIED_GLYPHS;
  byId('decode-save').disabled = busy || decoded.blob === null;
  for (const pane of ['encode', 'decode'])
    byId(`${pane}-cancel`).hidden = !(busy && running.pane === pane);
  document.body.dataset.busy = busy ? running.pane : '';
}

// A file dropped, like one chosen, starts anew even while a conversion
// runs: the browser would otherwise open the file in place of the page.
function dropTarget(zone, input, take) {
  zone.addEventListener('dragover', (event) => {
    event.preventDefault();
    zone.classList.add('over');
  });
  zone.addEventListener('dragleave', () => zone.classList.remove('over'));
  zone.addEventListener('drop', (event) => {
    event.preventDefault();
    zone.classList.remove('over');
    if (event.dataTransfer.files.length > 0)
      take(event.dataTransfer.files[0]);
  });
  input.addEventListener('change', () => {
    if (input.files.length > 0)
      take(input.files[0]);
    // Choosing the same file again is then a change too.
    input.value = '';
  });
}

// ---- File to glyph text ----

// The result: kept as a Blob, or (when too large to keep) the file to
// convert again straight into the file the user chooses on Save.
let encoded = { ready: false, blob: null, file: null, name: '', glyphs: 0 };

// The first glyphs of the text in lines of 64, for reading.
function inLines(glyphs) {
  return glyphs.replace(/.{64}/g, '$&\n').replace(/\n$/, '');
}

// Encodes the file chunk by chunk, handing each chunk of glyph text to
// put, and returns the first glyphs.
async function encodeChunks(file, job, put) {
  const progress = byId('encode-progress');
  const reader = fileReader(file);
  let head = '';
  progress.value = 0;
  try {
    while (reader.more()) {
      // Every chunk but the last fills the input area, a whole number of
      // groups.
      const count = await reader.fill(memoryAt(converters.input_area(), converters.chunk_bytes()));
      stopIfCancelled(job);
      const text = memoryAt(converters.result_area(), converters.encode_chunk(count));
      if (head.length < SHOWN_GLYPHS)
        head += new TextDecoder().decode(text.subarray(0, SHOWN_GLYPHS - head.length));
      await put(text);
      stopIfCancelled(job);
      progress.value = reader.done();
      await pauseNow();
    }
  } finally {
    reader.stop();
  }
  progress.value = 1;
  return head;
}

// The first glyphs shown once the text is whole: the browser lays out
// their thousands of lines once, and only a text offered is shown.
function showHead(head) {
  byId('encode-text').value = inLines(head);
  return head.length;
}

function glyphsOf(size) {
  return 4 * Math.ceil(size / 3);
}

async function encodeFile(file, job) {
  encoded = { ready: false, blob: null, file: null, name: reduceName(`${file.name}.txt`), glyphs: glyphsOf(file.size) };
  byId('encode-text').value = '';
  byId('encode-progress').value = 0;
  const renamed = encoded.name === `${file.name}.txt` ? '' : ` (the name reduced to what browsers save)`;
  if (encoded.glyphs > KEPT_BYTES) {
    if (!canWriteToDisk()) {
      say('encode', tooLargeNote(`The glyph text of ${file.name} would be`, encoded.glyphs));
      return;
    }
    encoded.file = file;
    encoded.ready = true;
    say('encode', `${file.name}: ${plural(file.size, 'byte', 'bytes')} will become ${plural(encoded.glyphs, 'character', 'characters')} ` +
      `of glyph text, too many to keep in the page. Save glyph text asks where to put ${encoded.name}${renamed} ` +
      'and writes it there as it converts.');
    return;
  }
  say('encode', `Converting ${file.name}…`);
  const result = gatherer(encoded.glyphs);
  const shownCount = showHead(await encodeChunks(file, job, result.put));
  encoded.blob = result.blob();
  encoded.ready = true;
  let said = `${file.name}: ${plural(file.size, 'byte', 'bytes')} became ${plural(encoded.glyphs, 'character', 'characters')} of glyph text, ` +
    `ready to save as ${encoded.name}${renamed}.`;
  if (encoded.glyphs > shownCount)
    said += ` Shown: the first ${plural(shownCount, 'character', 'characters')}; copy or save for the whole text.`;
  if (encoded.glyphs > COPIED_GLYPHS)
    said += ' It is too long to copy: save it instead.';
  say('encode', said);
}

// Converts again, straight into the file chosen.
async function encodeToDisk(job, handle) {
  const { file } = encoded;
  const writable = await handle.createWritable();
  try {
    say('encode', `Converting ${file.name} into ${handle.name}…`);
    showHead(await encodeChunks(file, job, (text) => writable.write(text.slice())));
    await writable.close();
  } catch (error) {
    await writable.abort().catch(() => {});
    throw error;
  }
  say('encode', `${file.name}: ${plural(file.size, 'byte', 'bytes')} became ${plural(encoded.glyphs, 'character', 'characters')} ` +
    `of glyph text, written to ${handle.name} where you chose.`);
}

async function saveEncoded() {
  if (await packedSave())
    return;
  if (encoded.blob !== null) {
    saveBlob(encoded.blob, encoded.name);
    say('encode', savedNote(encoded.name, encoded.blob.size));
    return;
  }
  const handle = await chooseFile('encode', encoded.name);
  if (handle !== null)
    await startJob('encode', (job) => encodeToDisk(job, handle));
}

async function copyEncoded() {
  const text = await encoded.blob.text();
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Without the clipboard interface, the browser's own copy of a selection.
    const helper = document.createElement('textarea');
    helper.value = text;
    document.body.append(helper);
    helper.select();
    const copied = document.execCommand('copy');
    helper.remove();
    if (!copied) {
      say('encode', 'The browser refused to copy; save the text instead.');
      return;
    }
  }
  say('encode', `Copied ${plural(text.length, 'character', 'characters')} of ` +
    `${encoded.packed ? 'packed text, with its lines: send all of it as it is' : 'glyph text, without line breaks'}.`);
}

// ---- Glyph text to file ----

let decoded = { blob: null };
// What Convert takes: a file opened, a long text pasted, or else (null)
// the text box.
let decodeSource = null;
// Whether the name field holds the name the page proposed.
let nameProposed = false;

// Readers of what is converted: each fills the module's input area with
// the next chunk (all of it but at the end), says how far it has come, and
// lets go of its source when stopped.  The text is put as UTF-8, as many
// characters as fit (encodeInto never splits one).
function textReader(text) {
  const encoder = new TextEncoder();
  let at = 0;
  return {
    more: () => at < text.length,
    done: () => at / text.length,
    async fill(area) {
      const { read, written } = encoder.encodeInto(text.slice(at, at + area.length), area);
      at += read;
      return written;
    },
    stop() {},
  };
}

// A file is read READS_AHEAD slices of READ_BYTES ahead of the one being
// converted: the browser reads them side by side, in about two thirds of
// the time it takes for one slice after another or for its own stream of
// the file, and the page holds no more than those.  In Chromium, reading
// 64 MiB ahead rather than 32 kept the reading up while the browser also
// takes the result's parts in.
const READ_BYTES = 8 * 1024 * 1024;
const READS_AHEAD = 8;

// The worker that reads files (reader_worker.js), once it has answered;
// null before, and where the browser starts none: files are then read on
// the page's thread.  In Chromium a worker reading 100 MiB takes about a
// sixth off each conversion, as the page converts meanwhile.
let readerWorker = null;
let readings = 0;
// The reading under way in the worker: its number and what takes the
// worker's messages about it.
let workerReading = { id: 0, take: null };

// Starts the worker; resolves once it has answered or failed.
function startReaderWorker() {
  return new Promise((resolve) => {
    let worker;
    const code = URL.createObjectURL(new Blob([byId('reader-worker').textContent], { type: 'text/javascript' }));
    try {
      worker = new Worker(code);
    } catch {
      URL.revokeObjectURL(code);
      resolve();
      return;
    }
    worker.onmessage = ({ data }) => {
      if (data.hello !== undefined) {
        URL.revokeObjectURL(code);
        readerWorker = worker;
        resolve();
      } else if (data.reading === workerReading.id) {
        workerReading.take(data);
      }
    };
    // A worker that cannot start, or stops, reads nothing more: what it was
    // reading fails, and files are read on the page's thread from then on.
    worker.onerror = worker.onmessageerror = (event) => {
      event.preventDefault();
      readerWorker = null;
      worker.terminate();
      if (workerReading.take !== null)
        workerReading.take({ failure: 'the browser stopped the reading of the file' });
      resolve();
    };
    worker.postMessage({ hello: 1 });
    // A worker that never answers leaves the page reading on its thread.
    setTimeout(resolve, 3000);
  });
}

// The slices of a file in order, read by the worker.
function workerSlices(file) {
  const worker = readerWorker;
  const id = ++readings;
  const arrived = [];
  let waiting = null;
  workerReading = {
    id,
    take(data) {
      arrived.push(data);
      if (waiting !== null)
        waiting();
    },
  };
  worker.postMessage({ start: id, file, sliceBytes: READ_BYTES, ahead: READS_AHEAD });
  return {
    async next() {
      while (arrived.length === 0)
        await new Promise((resolve) => { waiting = resolve; });
      waiting = null;
      const data = arrived.shift();
      if (data.failure !== undefined)
        throw new Error(data.failure);
      worker.postMessage({ taken: id });
      return data.bytes;
    },
    stop() {
      if (workerReading.id === id)
        workerReading = { id: 0, take: null };
      worker.postMessage({ stop: id });
    },
  };
}

// The slices of a file in order, read on the page's thread.
function pageSlices(file) {
  const slices = [];
  let asked = 0;
  const askMore = () => {
    for (; slices.length < READS_AHEAD && asked < file.size; asked += READ_BYTES)
      slices.push(file.slice(asked, asked + READ_BYTES).arrayBuffer());
  };
  askMore();
  return {
    next() {
      const next = slices.shift();
      askMore();
      return next;
    },
    // The slices still coming are dropped, and so is their failure.
    stop() {
      for (const slice of slices.splice(0))
        slice.catch(() => {});
    },
  };
}

function fileReader(file) {
  const slices = readerWorker !== null ? workerSlices(file) : pageSlices(file);
  let piece = new Uint8Array(0);
  let offset = 0;
  return {
    more: () => offset < file.size,
    done: () => offset / file.size,
    async fill(area) {
      let filled = 0;
      while (filled < area.length && offset + filled < file.size) {
        if (piece.length === 0) {
          piece = new Uint8Array(await slices.next());
          if (piece.length === 0)
            throw new Error(`${file.name} ended before its ${plural(file.size, 'byte', 'bytes')}`);
        }
        const count = Math.min(piece.length, area.length - filled);
        area.set(piece.subarray(0, count), filled);
        piece = piece.subarray(count);
        filled += count;
      }
      offset += filled;
      return filled;
    },
    stop: () => slices.stop(),
  };
}

// The size asked for, or null when the field is empty; undefined when it
// holds something else than a number of bytes.  Digits may be grouped by
// commas, apostrophes, underscores or blanks, as the encode pane prints
// sizes ("52,117").
function askedSize() {
  const field = byId('decode-size').value.replace(/[\s,'_\u00a0\u202f]/g, '');
  if (field === '')
    return null;
  return /^[0-9]+$/.test(field) ? Number(field) : undefined;
}

// Decodes the source chunk by chunk, handing each chunk of bytes to put.
// Returns the glyphs taken and the characters that cleaning dropped.
async function decodeChunks(source, clean, job, put, watch = null) {
  const progress = byId('decode-progress');
  const reader = source instanceof Blob ? fileReader(source) : textReader(source);
  progress.value = 0;
  converters.decode_start();
  try {
    while (reader.more()) {
      const count = await reader.fill(memoryAt(converters.input_area(), converters.chunk_glyphs()));
      stopIfCancelled(job);
      // A text not cleaned is watched here; a cleaned one by the cleaning,
      // which counts the "#" it drops.
      if (watch !== null && !clean && watch.see(memoryAt(converters.input_area(), count)))
        return null;
      // The last chunk is decoded as the end of the text.
      const decodedCount = converters.decode_chunk(count, clean, !reader.more());
      if (watch !== null && clean && converters.dropped_hash_marks() > 0) {
        watch.seen = true;
        return null;
      }
      await put(memoryAt(converters.result_area(), decodedCount));
      stopIfCancelled(job);
      progress.value = reader.done();
      await pauseNow();
    }
  } finally {
    reader.stop();
  }
  progress.value = 1;
  return { kept: converters.kept_glyphs(), dropped: converters.dropped_characters() };
}

// Hands on the first `size` bytes (all when size is null), notes the first
// of the bytes that the size cuts from the last group that is not zero,
// and leaves out the bytes of glyphs past the size's.
function cutToSize(size, put, cut) {
  let offset = 0;
  return async (bytes) => {
    const start = offset;
    offset += bytes.length;
    if (size === null)
      return put(bytes);
    const keepEnd = Math.max(0, Math.min(bytes.length, size - start));
    const fillEnd = Math.max(0, Math.min(bytes.length, 3 * Math.ceil(size / 3) - start));
    for (let i = keepEnd; i < fillEnd && cut.nonZeroAt === null; ++i)
      if (bytes[i] !== 0)
        cut.nonZeroAt = start + i;
    if (keepEnd > 0)
      await put(bytes.subarray(0, keepEnd));
  };
}

// What the text's counts say: the remarks, and whether the file is
// refused.
function judge({ kept, dropped }, clean, size, cut) {
  const remarks = [];
  const total = kept + dropped;
  if (clean && dropped > total / 2)
    remarks.push(`Cleaning dropped ${plural(dropped, 'character', 'characters')} of ${total.toLocaleString('en')}, more than half: ` +
      'this does not look like glyph text (a file opened by mistake?).');
  else if (clean)
    remarks.push(`Cleaning dropped ${plural(dropped, 'character', 'characters')}.`);
  if (kept === 0)
    remarks.push(total === 0 ? 'The text is empty: the file would be empty (0 bytes).'
      : 'No glyph text is left: the file would be empty (0 bytes).');
  if (size === null) {
    const lacking = (4 - (kept % 4)) % 4;
    if (lacking > 0)
      remarks.push(`Damaged: the cleaned text has ${plural(kept, 'glyph', 'glyphs')}, not a multiple of 4; its last group ` +
        `lacks ${plural(lacking, 'glyph', 'glyphs')}. A glyph lost inside the text makes every byte after it wrong. ` +
        'The file is still offered, its last group completed with "?" as glyphbin does; give the original size to check it.');
    return { refused: false, remarks };
  }
  const needed = glyphsOf(size);
  if (kept < needed) {
    remarks.push(`Refused: ${plural(size, 'byte', 'bytes')} need ${plural(needed, 'glyph', 'glyphs')}, and the cleaned text has ` +
      `only ${kept.toLocaleString('en')}, ${(needed - kept).toLocaleString('en')} short: it is cut short or damaged, or the size is wrong. ` +
      'Nothing is offered to save.');
    return { refused: true, remarks };
  }
  if (cut.nonZeroAt !== null) {
    remarks.push(`Refused: the size ${size.toLocaleString('en')} would cut byte ${cut.nonZeroAt.toLocaleString('en')}, which is not ` +
      'zero, so it is not the fill of the last group: the size is wrong or the text is damaged. Nothing is offered to save.');
    return { refused: true, remarks };
  }
  if (kept > needed)
    remarks.push(`${plural(kept - needed, 'character', 'characters')} after the ${needed.toLocaleString('en')} glyphs of ` +
      `${plural(size, 'byte', 'bytes')} ${kept - needed === 1 ? 'was' : 'were'} left out (a signature or other text after the glyph text?).`);
  return { refused: false, remarks };
}

// The name to save as, reduced visibly in its field; '' when none is given.
function nameToSave() {
  const field = byId('decode-name');
  const name = reduceName(field.value.trim());
  const reduced = name !== field.value.trim();
  field.value = name;
  return { name, reduced };
}

function clearDecoded() {
  decoded = { blob: null };
  byId('decode-progress').value = 0;
  refreshControls();
}

// Checks the request; returns it, or null when it was refused (and said).
// The name may be empty: a packed text records one.
function decodeRequest() {
  const size = askedSize();
  if (size === undefined) {
    say('decode', 'The original size must be a whole number of bytes (digits, which may be grouped as in 52,117), or left empty.');
    byId('decode-size').focus();
    return null;
  }
  const { name, reduced } = nameToSave();
  const source = decodeSource ?? byId('decode-text').value;
  const characters = source instanceof Blob ? source.size : source.length;
  // The bytes the result can have at most.
  const largest = size ?? 3 * Math.ceil(characters / 4);
  return { size, name, reduced, source, largest, clean: byId('decode-clean').checked };
}

async function decodeToMemory(job, request) {
  const { size, name, reduced } = request;
  say('decode', 'Converting…');
  const result = gatherer(request.largest);
  const cut = { nonZeroAt: null };
  const counts = await decodeChunks(request.source, request.clean, job, cutToSize(size, result.put, cut),
    request.watch ?? null);
  if (counts === null)
    return;
  const verdict = judge(counts, request.clean, size, cut);
  if (!verdict.refused) {
    decoded.blob = result.blob();
    verdict.remarks.push(`${plural(decoded.blob.size, 'byte', 'bytes')} ready to save as ${name}` +
      `${reduced ? ' (the name reduced to what browsers save)' : ''}.`);
  }
  say('decode', verdict.remarks.join('\n'));
}

async function decodeToDisk(job, request, handle) {
  const writable = await handle.createWritable();
  let verdict;
  let written = 0;
  try {
    say('decode', `Converting into ${handle.name}…`);
    const cut = { nonZeroAt: null };
    const write = (bytes) => {
      written += bytes.length;
      return writable.write(bytes.slice());
    };
    const counts = await decodeChunks(request.source, request.clean, job, cutToSize(request.size, write, cut));
    verdict = judge(counts, request.clean, request.size, cut);
    if (verdict.refused)
      await writable.abort();
    else
      await writable.close();
  } catch (error) {
    await writable.abort().catch(() => {});
    throw error;
  }
  if (!verdict.refused)
    verdict.remarks.push(`${plural(written, 'byte', 'bytes')} written to ${handle.name} where you chose.`);
  else
    verdict.remarks.push(`Nothing was written into ${handle.name}; if the browser left an empty file of that name, delete it.`);
  say('decode', verdict.remarks.join('\n'));
}

async function convertPressed() {
  clearDecoded();
  const request = decodeRequest();
  if (request === null)
    return;
  if (request.largest > KEPT_BYTES && !canWriteToDisk()) {
    say('decode', tooLargeNote(request.size === null ? 'The file can be up to' : 'The file would be', request.largest));
    return;
  }
  // A file with a name to save under is decoded as plain glyph text while
  // it is watched for the "#" of the packed marker, which glyph text never
  // holds: a plain text is read once, and only one with a "#" again, for
  // its blocks (and then, holding none, once more as plain glyph text).
  if (request.source instanceof Blob && request.name !== '' && request.largest <= KEPT_BYTES) {
    packedForget();
    request.watch = markerWatch();
    await startJob('decode', (job) => decodeToMemory(job, request));
    if (!request.watch.seen)
      return;
    request.watch = null;
    clearDecoded();
    if (await packedConvert(request))
      return;
    await startJob('decode', (job) => decodeToMemory(job, request));
    return;
  }
  // Packed blocks first: a text without one is plain glyph text.
  if (await packedConvert(request))
    return;
  if (request.name === '') {
    say('decode', 'Give the name to save the file as.');
    byId('decode-name').focus();
    return;
  }
  if (request.largest <= KEPT_BYTES) {
    await startJob('decode', (job) => decodeToMemory(job, request));
    return;
  }
  say('decode', `The file can be up to ${plural(request.largest, 'byte', 'bytes')}, too many to keep in the page: ` +
    'choose where to write it as it converts.');
  const handle = await chooseFile('decode', request.name);
  if (handle !== null)
    await startJob('decode', (job) => decodeToDisk(job, request, handle));
}

function saveDecoded() {
  const { name } = nameToSave();
  if (name === '') {
    say('decode', 'Give the name to save the file as.');
    return;
  }
  saveBlob(decoded.blob, name);
  say('decode', savedNote(name, decoded.blob.size));
}

// A new input: the running decoding (of the old one) stops, and its result
// is no longer offered.
async function decodeInputChanged() {
  await cancelRunning('its text was replaced', 'decode');
  clearDecoded();
  packedForget();
}

// The name proposed for a glyph text file: its name without ".txt", or
// with ".bin" added when it has no ".txt".
function proposedName(file) {
  const bare = /^(.+)\.txt$/i.exec(file.name);
  return bare ? bare[1] : `${file.name}.bin`;
}

async function openGlyphFile(file) {
  await decodeInputChanged();
  decodeSource = file;
  const box = byId('decode-text');
  box.value = '';
  box.placeholder = `Opened: ${file.name}`;
  let said = `${file.name} opened (${plural(file.size, 'byte', 'bytes')}); convert it when ready.`;
  if (byId('decode-name').value.trim() === '' || nameProposed) {
    const name = reduceName(proposedName(file));
    byId('decode-name').value = name;
    nameProposed = true;
    said += ` The name ${name} is proposed from the file's name. A packed text records its own name, which then ` +
      'takes its place; plain glyph text carries none: check it, and add the extension the file should have ' +
      '(such as .jpg) if it lacks one.';
  }
  say('decode', said);
}

// A long paste goes straight to the converter: a text box with megabytes
// in it is slow to fill and to read.
async function pasted(event) {
  const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  // A short one fills the text box as usual, which then says so (input).
  if (text.length <= PASTE_SHOWN)
    return;
  event.preventDefault();
  await decodeInputChanged();
  decodeSource = text;
  const box = byId('decode-text');
  box.value = '';
  box.placeholder = `Pasted: ${plural(text.length, 'character', 'characters')}, not shown here`;
  say('decode', `${plural(text.length, 'character', 'characters')} pasted (too many to show); convert them when ready.`);
}

function start() {
  if (typeof WebAssembly !== 'object') {
    for (const pane of ['encode', 'decode'])
      say(pane, 'This browser cannot run WebAssembly, which the converters need, so nothing here will work. ' +
        `Open the page in another browser (a current Firefox, Chrome, Edge or Safari), or use ${PROGRAMS}.`);
    for (const id of [...STARTERS, 'encode-copy', 'encode-save', 'decode-save'])
      byId(id).disabled = true;
    return;
  }
  try {
    converters = loadConverters();
  } catch (error) {
    for (const pane of ['encode', 'decode'])
      say(pane, `This browser cannot run the converters (${error.message}). Open the page in another browser, or use ${PROGRAMS}.`);
    return;
  }
  dropTarget(byId('encode-drop'), byId('encode-file'), (file) => startJob('encode', (job) => packedEncode(file, job)));
  dropTarget(byId('decode-drop'), byId('decode-file'), openGlyphFile);
  byId('encode-copy').addEventListener('click', copyEncoded);
  byId('encode-save').addEventListener('click', saveEncoded);
  byId('decode-text').addEventListener('paste', pasted);
  byId('decode-text').addEventListener('input', () => {
    decodeSource = null;
    byId('decode-text').placeholder = '';
    decodeInputChanged();
  });
  for (const id of ['decode-clean', 'decode-size'])
    byId(id).addEventListener('input', decodeInputChanged);
  byId('decode-name').addEventListener('input', () => { nameProposed = false; });
  byId('decode-convert').addEventListener('click', convertPressed);
  byId('decode-save').addEventListener('click', saveDecoded);
  for (const pane of ['encode', 'decode'])
    byId(`${pane}-cancel`).addEventListener('click', () => cancelRunning('as asked', pane));
  packedStart();
  refreshControls();
  startReaderWorker().then(() => { document.body.dataset.ready = 'yes'; });
}

start();
