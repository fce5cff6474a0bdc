'use strict';
// The packed text of glyphpack and glyphunpack in the page, both ways.
// The module writes and reads it with the programs' own code; this part
// runs it chunk by chunk through the page's readers and its encoding loop,
// and says what it found.  It runs before the page's script, which calls
// it: packedEncode and packedSave from the first pane, packedConvert from
// the second.

// ---- File to packed text ----

// The file chosen last, converted again when the form is switched.
let lastEncoded = null;

function packedChosen() {
  return byId('encode-packed').checked;
}

// The most characters the packed text of size bytes can have: its data
// lines of 64 glyphs and a check word, and room for the header lines.
function packedBound(size) {
  return Math.ceil(glyphsOf(size) / 64) * 71 + 2048;
}

function noteForm() {
  byId('encode-note').textContent = packedChosen()
    ? 'Copied and saved packed text keeps its lines: send all of it as it is.'
    : 'Copied and saved text has no line breaks.';
}

// Hands the file's name (UTF-8) to the module and starts the packed text:
// its first lines.
function packStart(file) {
  const name = new TextEncoder().encode(file.name).subarray(0, 255);
  memoryAt(converters.input_area(), name.length).set(name);
  return memoryAt(converters.result_area(), converters.pack_start(name.length));
}

// The file's packed text, chunk by chunk, each handed to put: the first
// lines, the data lines through the page's encoding loop (the module
// writes data lines while it packs), the last lines.
async function packChunks(file, job, put) {
  await put(packStart(file));
  try {
    await encodeChunks(file, job, put);
  } catch (error) {
    converters.pack_stop();
    throw error;
  }
  await put(memoryAt(converters.result_area(), converters.pack_finish()));
}

function digestText() {
  return new TextDecoder().decode(memoryAt(converters.packed_digest(), 64));
}

// What the sender is to do with the packed text.
const SEND_NOTE = 'Send the whole packed text as it is, from its "#glyphpack begin" line to its last line: ' +
  'in the body of a mail or a chat message, or as the saved file. Text around it does no harm. The ' +
  'receiver gets the file back, with its name, checked, with glyphunpack or this page (its second pane), ' +
  'or is told which line was damaged.';

async function encodePackedFile(file, job) {
  const name = reduceName(`${file.name}.txt`);
  encoded = { ready: false, blob: null, file: null, name, glyphs: packedBound(file.size), packed: true };
  byId('encode-text').value = '';
  byId('encode-progress').value = 0;
  if (encoded.glyphs > KEPT_BYTES) {
    if (!canWriteToDisk()) {
      say('encode', tooLargeNote(`The packed text of ${file.name} would be up to`, encoded.glyphs,
        'the programs glyphpack and glyphunpack'));
      return;
    }
    encoded.file = file;
    encoded.ready = true;
    say('encode', `${file.name}: ${plural(file.size, 'byte', 'bytes')} will become up to ` +
      `${plural(encoded.glyphs, 'character', 'characters')} of packed text, too many to keep in the page. ` +
      `Save glyph text asks where to put ${name} and writes it there as it converts.\n${SEND_NOTE}`);
    return;
  }
  say('encode', `Packing ${file.name}…`);
  const result = gatherer(encoded.glyphs);
  await packChunks(file, job, (text) => result.put(text));
  encoded.blob = result.blob();
  encoded.glyphs = encoded.blob.size;
  encoded.ready = true;
  byId('encode-text').value = await encoded.blob.slice(0, SHOWN_GLYPHS).text();
  let said = `${file.name}: ${plural(file.size, 'byte', 'bytes')} became ${plural(encoded.glyphs, 'character', 'characters')} ` +
    `of packed text (SHA-256 ${digestText()}), ready to save as ${name}.\n${SEND_NOTE}`;
  if (encoded.glyphs > COPIED_GLYPHS)
    said += ' It is too long to copy: save it instead.';
  say('encode', said);
}

// The chosen file in the chosen form.
function packedEncode(file, job) {
  lastEncoded = file;
  return packedChosen() ? encodePackedFile(file, job) : encodeFile(file, job);
}

// Writes into the file chosen through write(writable), which says whether
// to keep what it wrote: the file is closed then, and aborted when not or
// on any failure.
async function writeChosen(handle, write) {
  const writable = await handle.createWritable();
  try {
    if (await write(writable))
      await writable.close();
    else
      await writable.abort();
  } catch (error) {
    await writable.abort().catch(() => {});
    throw error;
  }
}

// Packs again, straight into the file chosen.
async function packToDisk(job, handle) {
  const { file } = encoded;
  say('encode', `Packing ${file.name} into ${handle.name}…`);
  await writeChosen(handle, async (writable) => {
    await packChunks(file, job, (text) => writable.write(text.slice()));
    return true;
  });
  say('encode', `${file.name}: ${plural(file.size, 'byte', 'bytes')} became packed text (SHA-256 ${digestText()}), ` +
    `written to ${handle.name} where you chose.\n${SEND_NOTE}`);
}

// Save in the first pane for a packed text too large to keep: true when
// it was one.
async function packedSave() {
  if (!encoded.packed || encoded.blob !== null)
    return false;
  const handle = await chooseFile('encode', encoded.name);
  if (handle !== null)
    await startJob('encode', (job) => packToDisk(job, handle));
  return true;
}

// Switching the form converts the file chosen last again.
function packedFormChanged() {
  noteForm();
  if (lastEncoded !== null)
    startJob('encode', (job) => packedEncode(lastEncoded, job));
}

// ---- Packed text to file ----

// Why the module refused a block, as it numbers them.
const REFUSALS = [
  { line: 'is damaged' },
  { line: 'is missing (a later line of the block came in its place)' },
  { line: 'comes again or out of order' },
  { line: 'holds a name too long' },
  { block: 'is cut short: a new block begins before its end' },
  { block: 'is cut short: the text ends before its end line' },
  { block: 'is cut short: it has fewer lines than its size calls for' },
  { block: 'does not match the size it records' },
  { block: 'could not be taken' },
  { block: 'could not be taken' },
  { block: 'does not match the SHA-256 it records' },
];

// The recorded name of whole file number index (-1 the block refused
// first, -2 the block being read), as the page's names are reduced; null
// when there is none.
function recordedName(index) {
  const length = converters.file_name(index);
  if (length < 0)
    return null;
  return new TextDecoder().decode(memoryAt(converters.file_name_area(), length));
}

// Reads the whole text through the module, handing the bytes of whole file
// number wanted to put, and calling restart when those handed so far are
// no longer the file's.
async function unpackChunks(source, job, wanted, put, restart) {
  const progress = byId('decode-progress');
  const reader = source instanceof Blob ? fileReader(source) : textReader(source);
  const area = () => memoryAt(converters.input_area(), converters.chunk_glyphs());
  progress.value = 0;
  converters.unpack_start(wanted);
  let restarts = 0;
  try {
    do {
      const count = reader.more() ? await reader.fill(area()) : 0;
      stopIfCancelled(job);
      const made = converters.unpack_chunk(count, !reader.more());
      if (converters.unpack_restarts() !== restarts) {
        restarts = converters.unpack_restarts();
        await restart();
      }
      await put(memoryAt(converters.result_area(), made));
      stopIfCancelled(job);
      progress.value = reader.more() ? reader.done() : 1;
      await pauseNow();
    } while (reader.more());
  } finally {
    reader.stop();
  }
  return foundBlocks();
}

// What the module found in the text.
function foundBlocks() {
  const files = [];
  for (let i = 0; i < converters.unpack_files(); ++i)
    files.push({ name: recordedName(i), size: converters.file_size(i) });
  const kind = converters.refusal_kind();
  return {
    blocks: converters.unpack_blocks(), files, chosen: converters.unpack_chosen(),
    repeats: converters.unpack_repeats(), refused: converters.unpack_refused(),
    refusal: kind < 0 ? null : {
      ...REFUSALS[kind], number: converters.refusal_block_line(), textLine: converters.refusal_text_line(),
      name: recordedName(-1),
    },
  };
}

// Whether the text may hold a block at all, without reading it: a text
// pasted is searched for the marker; a file is read to know.
const PACKED_MARKER = '#glyphpack ';

function mayHoldBlocks(source) {
  return source instanceof Blob || source.includes(PACKED_MARKER);
}

// Watches the chunks of a text for the marker every line of a block's
// header begins with: see(bytes) is true once it has been seen, across
// chunk ends too.
function markerWatch() {
  const marker = new TextEncoder().encode(PACKED_MARKER);
  let tail = new Uint8Array(0);
  const holdsMarker = (bytes) => {
    for (let at = bytes.indexOf(marker[0]); at >= 0; at = bytes.indexOf(marker[0], at + 1)) {
      let i = 1;
      while (i < marker.length && at + i < bytes.length && bytes[at + i] === marker[i])
        ++i;
      if (i === marker.length)
        return true;
    }
    return false;
  };
  const watch = {
    seen: false,
    see(bytes) {
      // The bytes where a marker may cross from the last chunk into this one.
      const joined = new Uint8Array(tail.length + Math.min(bytes.length, marker.length));
      joined.set(tail);
      joined.set(bytes.subarray(0, joined.length - tail.length), tail.length);
      watch.seen = holdsMarker(joined) || holdsMarker(bytes);
      tail = bytes.slice(Math.max(0, bytes.length - marker.length + 1));
      return watch.seen;
    },
  };
  return watch;
}

// A recorded name as it would be saved.
function plainName(recorded) {
  return reduceName(recorded) || 'a file without a plain name';
}

function refusalText({ refusal }) {
  const named = refusal.name ? ` of ${plainName(refusal.name)}` : '';
  if (refusal.line)
    return `Refused: line ${refusal.number.toLocaleString('en')} of the packed block${named} ` +
      `(line ${refusal.textLine.toLocaleString('en')} of the text) ${refusal.line}.`;
  return `Refused: the packed block${named} ${refusal.block} (seen at line ${refusal.textLine.toLocaleString('en')} of the text).`;
}

// The remarks on a text whose blocks were read: the file offered, the
// other files and the blocks refused or repeated.
function foundText(found, wanted) {
  const remarks = [];
  if (found.chosen < 0) {
    remarks.push(found.refusal !== null ? refusalText(found) : 'Refused: no whole packed block in the text.');
    remarks.push('Nothing is offered to save. Ask the sender to send the packed text again, whole and as it is.');
    return remarks;
  }
  const file = found.files[found.chosen];
  remarks.push(`Packed file found${found.files.length > 1 ? ` (${wanted + 1} of ${found.files.length})` : ''}: ` +
    `${plainName(file.name)}, ${plural(file.size, 'byte', 'bytes')}, every line, the size and the SHA-256 checked.`);
  const others = found.files.filter((_, i) => i !== found.chosen);
  if (others.length > 0)
    remarks.push(`The text holds ${plural(others.length, 'more file', 'more files')}: ` +
      `${others.map((other) => plainName(other.name)).join(', ')}. Next file offers the next one.`);
  if (found.repeats > 0)
    remarks.push(`${plural(found.repeats, 'block repeats', 'blocks repeat')} a file already found (a quoted reply?), skipped.`);
  if (found.refused > 0)
    remarks.push(`${plural(found.refused, 'other block was', 'other blocks were')} refused: ${refusalText(found)}`);
  return remarks;
}

// The fields of plain glyph text that a packed block has no use for.
function unusedFields(request) {
  return request.size !== null && request.size !== undefined
    ? ['The original size given is not used: the block records its own, and it was checked.'] : [];
}

// The name the page proposes: the recorded one, reduced, unless the user
// typed one.
function proposeRecorded(recorded) {
  const field = byId('decode-name');
  const reduced = reduceName(recorded);
  if (field.value.trim() !== '' && !nameProposed)
    return `The block records the name ${recorded}; the file is saved as ${field.value.trim()}, the name you gave.`;
  field.value = reduced;
  nameProposed = true;
  if (reduced === '')
    return `The block records the name ${JSON.stringify(recorded)}, which is no plain file name: give the name to save the file as.`;
  return reduced === recorded ? `The name ${reduced} is the one the block records.`
    : `The block records the name ${JSON.stringify(recorded)}, reduced to the plain file name ${reduced}.`;
}

// The request of the last packed text read, which of its files was
// offered, and how many it holds.
let unpacked = { request: null, wanted: 0, files: 0 };

// Next file is offered for a text of several files.
function showNext(request, wanted, found) {
  unpacked = { request, wanted, files: found.files.length };
  byId('decode-next').hidden = found.files.length < 2;
}

// A new text in the second pane: its files are not yet known.
function packedForget() {
  unpacked = { request: null, wanted: 0, files: 0 };
  byId('decode-next').hidden = true;
}

async function unpackToMemory(job, request, wanted) {
  say('decode', 'Looking for packed blocks…');
  const largest = request.source instanceof Blob ? request.source.size : request.source.length;
  let result = gatherer(largest);
  const found = await unpackChunks(request.source, job, wanted, (bytes) => result.put(bytes),
    () => { result = gatherer(largest); });
  request.found = found;
  if (found.blocks === 0)
    return;
  const remarks = foundText(found, wanted);
  if (found.chosen >= 0) {
    const blob = result.blob();
    if (blob.size !== found.files[found.chosen].size)
      throw new Error(`${blob.size} bytes were handed over for a file of ${found.files[found.chosen].size}`);
    decoded.blob = blob;
    remarks.push(proposeRecorded(found.files[found.chosen].name));
    if (byId('decode-name').value !== '')
      remarks.push(`${plural(blob.size, 'byte', 'bytes')} ready to save as ${byId('decode-name').value}.`);
  }
  showNext(request, wanted, found);
  say('decode', [...remarks, ...unusedFields(request)].join('\n'));
}

// A text too large to keep: the name its first block records, from the
// text's first chunk, or null when no block begins there.
async function firstBlockName(source, job) {
  const reader = source instanceof Blob ? fileReader(source) : textReader(source);
  converters.unpack_start(-1);
  let count;
  try {
    count = await reader.fill(memoryAt(converters.input_area(), converters.chunk_glyphs()));
  } finally {
    reader.stop();
  }
  stopIfCancelled(job);
  converters.unpack_chunk(count, false);
  return converters.unpack_blocks() > 0 ? recordedName(-2) : null;
}

async function unpackToDisk(job, request, wanted, handle) {
  let found;
  say('decode', `Looking for packed blocks, writing into ${handle.name}…`);
  await writeChosen(handle, async (writable) => {
    found = await unpackChunks(request.source, job, wanted, (bytes) => writable.write(bytes.slice()),
      () => writable.truncate(0));
    return found.chosen >= 0;
  });
  request.found = found;
  showNext(request, wanted, found);
  const remarks = foundText(found, wanted);
  if (found.chosen >= 0)
    remarks.push(`${plural(found.files[found.chosen].size, 'byte', 'bytes')} written to ${handle.name} where you chose.`);
  else
    remarks.push(`Nothing was written into ${handle.name}; if the browser left an empty file of that name, delete it.`);
  say('decode', [...remarks, ...unusedFields(request)].join('\n'));
}

// Convert in the second pane: reads the text for packed blocks first.
// Returns true when it held one (the result or the refusal is said), false
// when the text is to go the plain glyph text way.
async function packedConvert(request, wanted = 0) {
  packedForget();
  if (!mayHoldBlocks(request.source))
    return false;
  if (request.largest <= KEPT_BYTES) {
    await startJob('decode', (job) => unpackToMemory(job, request, wanted));
    return request.found === undefined || request.found.blocks > 0;
  }
  let recorded = null;
  await startJob('decode', async (job) => {
    say('decode', 'Looking for a packed block…');
    recorded = await firstBlockName(request.source, job);
  });
  if (recorded === null)
    return false;
  const name = reduceName(byId('decode-name').value.trim() || recorded) || 'unpacked';
  say('decode', `A packed block of ${recorded} begins the text, too large to keep in the page: choose where to write it.`);
  const handle = await chooseFile('decode', name);
  if (handle !== null)
    await startJob('decode', (job) => unpackToDisk(job, request, wanted, handle));
  return true;
}

// Next file: the same text again, for its next whole file.
async function packedNext() {
  const { request, wanted, files } = unpacked;
  if (request === null || files < 2)
    return;
  clearDecoded();
  // The name of the file offered before is not the next file's.
  nameProposed = true;
  await packedConvert({ source: request.source, largest: request.largest }, (wanted + 1) % files);
}

function packedStart() {
  for (const id of ['encode-packed', 'encode-plain'])
    byId(id).addEventListener('change', packedFormChanged);
  byId('decode-next').addEventListener('click', packedNext);
  noteForm();
}
