'use strict';
// The page's side of the conversions: it reads a file or the pasted text
// one chunk at a time into the module's memory, lets the module's
// converters turn the chunk into glyph text or bytes, and keeps each
// result as a Blob part, so that only one chunk is ever held by the page.

// Text past this many characters is shown only in part.
const SHOWN_GLYPHS = 64 * 2048;
// Text past this many characters is saved rather than copied.
const COPIED_GLYPHS = 32 * 1024 * 1024;

const byId = (id) => document.getElementById(id);

let converters = null;

// The element of the module to load, chosen once: the one with vector
// instructions where the browser validates a function that holds one
// (v128.const), else the portable one.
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
const CONVERTERS_MODULE_ID = convertersModuleId();

function loadConverters() {
  const text = byId(CONVERTERS_MODULE_ID).textContent.trim();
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

// Lets the browser paint the progress bar between chunks.
function pause() {
  return new Promise((resolve) => setTimeout(resolve, 0));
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

const encoded = { blob: null, name: '', glyphs: 0 };

// The first glyphs of the text in lines of 64, for reading.
function inLines(glyphs) {
  return glyphs.replace(/.{64}/g, '$&\n').replace(/\n$/, '');
}

async function encodeFile(file) {
  const status = byId('encode-status');
  const progress = byId('encode-progress');
  const shown = byId('encode-text');
  byId('encode-copy').disabled = byId('encode-save').disabled = true;
  encoded.blob = null;
  shown.value = '';
  status.textContent = `Converting ${file.name}…`;
  progress.value = 0;
  const chunk = converters.chunk_bytes();
  const parts = [];
  let head = '';
  let glyphs = 0;
  try {
    for (let offset = 0; offset < file.size; offset += chunk) {
      const bytes = new Uint8Array(await file.slice(offset, offset + chunk).arrayBuffer());
      memoryAt(converters.input_area(), bytes.length).set(bytes);
      const count = converters.encode_chunk(bytes.length);
      const text = memoryAt(converters.result_area(), count);
      parts.push(new Blob([text]));
      if (head.length < SHOWN_GLYPHS)
        head += new TextDecoder().decode(text.subarray(0, SHOWN_GLYPHS - head.length));
      glyphs += count;
      progress.value = Math.min(offset + chunk, file.size) / file.size;
    }
  } catch (error) {
    status.textContent = `${file.name} could not be read: ${error.message}`;
    return;
  }
  progress.value = 1;
  encoded.blob = new Blob(parts, { type: 'text/plain' });
  encoded.name = `${file.name}.txt`;
  encoded.glyphs = glyphs;
  shown.value = inLines(head);
  let said = `${file.name}: ${plural(file.size, 'byte', 'bytes')} became ${plural(glyphs, 'character', 'characters')} of glyph text.`;
  if (glyphs > head.length)
    said += ` Shown: the first ${plural(head.length, 'character', 'characters')}; copy or save for the whole text.`;
  status.textContent = said;
  byId('encode-copy').disabled = glyphs > COPIED_GLYPHS;
  byId('encode-save').disabled = false;
  if (glyphs > COPIED_GLYPHS)
    status.textContent += ' It is too long to copy: save it instead.';
}

async function copyEncoded() {
  const status = byId('encode-status');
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
      status.textContent = 'The browser refused to copy; save the text instead.';
      return;
    }
  }
  status.textContent = `Copied ${plural(text.length, 'character', 'characters')} of glyph text, without line breaks.`;
}

// ---- Glyph text to file ----

const decoded = { blob: null, name: '' };
let openedText = null;

// The pasted text in chunks of UTF-8 that fit the module's buffer: at most
// three bytes for each UTF-16 unit, never splitting a surrogate pair.
function* pastedChunks(text, room) {
  const units = Math.floor(room / 3);
  for (let at = 0; at < text.length;) {
    let end = Math.min(at + units, text.length);
    const last = text.charCodeAt(end - 1);
    if (end < text.length && last >= 0xd800 && last < 0xdc00)
      --end;
    yield { piece: text.slice(at, end), done: end, total: text.length };
    at = end;
  }
}

async function* openedChunks(file, room) {
  for (let offset = 0; offset < file.size; offset += room) {
    const bytes = new Uint8Array(await file.slice(offset, offset + room).arrayBuffer());
    yield { bytes, done: Math.min(offset + room, file.size), total: file.size };
  }
}

// The size asked for, or null when the field is empty; undefined when it
// holds something else than a number of bytes.
function askedSize() {
  const field = byId('decode-size').value.trim();
  if (field === '')
    return null;
  return /^[0-9]+$/.test(field) ? Number(field) : undefined;
}

async function decodeText() {
  const status = byId('decode-status');
  const progress = byId('decode-progress');
  byId('decode-save').disabled = true;
  decoded.blob = null;
  const size = askedSize();
  if (size === undefined) {
    status.textContent = 'The original size must be a whole number of bytes, or left empty.';
    byId('decode-size').focus();
    return;
  }
  const name = byId('decode-name').value.trim();
  if (name === '') {
    status.textContent = 'Give the name to save the file as.';
    byId('decode-name').focus();
    return;
  }
  const clean = byId('decode-clean').checked;
  const room = converters.chunk_glyphs();
  const source = openedText ?? byId('decode-text').value;
  const chunks = typeof source === 'string' ? pastedChunks(source, room) : openedChunks(source, room);
  const encoder = new TextEncoder();
  const parts = [];
  let length = 0;
  let pending = null;
  status.textContent = 'Converting…';
  progress.value = 0;
  converters.decode_start();
  // Each chunk is decoded once the next is known, so that the last one is
  // decoded as the end of the text.
  const decodePending = (last) => {
    const count = converters.decode_chunk(pending, clean, last);
    parts.push(new Blob([memoryAt(converters.result_area(), count)]));
    length += count;
  };
  try {
    for await (const chunk of chunks) {
      if (pending !== null)
        decodePending(false);
      const area = memoryAt(converters.input_area(), room);
      if (chunk.bytes) {
        area.set(chunk.bytes);
        pending = chunk.bytes.length;
      } else {
        pending = encoder.encodeInto(chunk.piece, area).written;
      }
      progress.value = chunk.done / chunk.total;
      await pause();
    }
  } catch (error) {
    status.textContent = `The glyph text could not be read: ${error.message}`;
    return;
  }
  if (pending !== null)
    decodePending(true);
  progress.value = 1;
  const dropped = converters.dropped_characters();
  let blob = new Blob(parts);
  let said = clean ? `Cleaning dropped ${plural(dropped, 'character', 'characters')}. ` : '';
  // Only the zero bytes that fill the last group are cut; a size that asks
  // for more or less leaves the data whole.
  if (size !== null && size <= length && length - size <= 2) {
    blob = blob.slice(0, size);
    said += `${plural(size, 'byte', 'bytes')} ready to save as ${name}.`;
  } else if (size !== null) {
    said += `The text carries ${plural(length, 'byte', 'bytes')}, which the original size ${size.toLocaleString('en')} cannot be: nothing was cut. ${name} is ready to save.`;
  } else {
    said += `${plural(length, 'byte', 'bytes')} ready to save as ${name}.`;
  }
  decoded.blob = blob;
  decoded.name = name;
  status.textContent = said;
  byId('decode-save').disabled = false;
}

function openGlyphFile(file) {
  openedText = file;
  byId('decode-text').value = '';
  byId('decode-text').placeholder = `Opened: ${file.name}`;
  if (byId('decode-name').value.trim() === '')
    byId('decode-name').value = file.name.replace(/\.txt$/i, '');
  byId('decode-status').textContent = `${file.name} opened (${plural(file.size, 'byte', 'bytes')}); convert it when ready.`;
}

function start() {
  try {
    converters = loadConverters();
  } catch (error) {
    for (const id of ['encode-status', 'decode-status'])
      byId(id).textContent = `This browser cannot run the converters: ${error.message}`;
    return;
  }
  dropTarget(byId('encode-drop'), byId('encode-file'), encodeFile);
  dropTarget(byId('decode-drop'), byId('decode-file'), openGlyphFile);
  byId('encode-copy').addEventListener('click', copyEncoded);
  byId('encode-save').addEventListener('click', () => saveBlob(encoded.blob, encoded.name));
  byId('decode-text').addEventListener('input', () => {
    openedText = null;
    byId('decode-text').placeholder = '';
  });
  byId('decode-convert').addEventListener('click', decodeText);
  byId('decode-save').addEventListener('click', () => saveBlob(decoded.blob, decoded.name));
  document.body.dataset.ready = 'yes';
}

start();
