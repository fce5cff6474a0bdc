// node bench_packed.mjs MODULE.wasm FILE [ROUNDS]
// The page's module alone under Node, on FILE in memory: packing it
// against encoding it as plain glyph text, and unpacking that packed text
// against decoding the plain text, ROUNDS (5) rounds in one sitting, each
// way checked to give FILE back.  Prints the medians and their ratios.
import fs from 'node:fs';

const [modulePath, file, rounds = '5'] = process.argv.slice(2);
const module = new WebAssembly.Instance(new WebAssembly.Module(fs.readFileSync(modulePath)), {}).exports;
module._initialize?.();
const memory = (pointer, length) => new Uint8Array(module.memory.buffer, pointer, length);

// Runs each chunk of input through convert(count, last) and gathers what
// it leaves in the result area; first, when given, makes the first part.
function chunked(input, room, convert, first = null) {
  const parts = first === null ? [] : [Buffer.from(memory(module.result_area(), first()))];
  let offset = 0;
  do {
    const chunk = input.subarray(offset, offset + room);
    memory(module.input_area(), chunk.length).set(chunk);
    offset += chunk.length;
    parts.push(Buffer.from(memory(module.result_area(), convert(chunk.length, offset >= input.length))));
  } while (offset < input.length);
  return parts;
}

const name = Buffer.from('bench.bin');
const ways = {
  pack: (data) => {
    const parts = chunked(data, module.chunk_bytes(), (count) => module.encode_chunk(count), () => {
      memory(module.input_area(), name.length).set(name);
      return module.pack_start(name.length);
    });
    parts.push(Buffer.from(memory(module.result_area(), module.pack_finish())));
    return Buffer.concat(parts);
  },
  encode: (data) => Buffer.concat(chunked(data, module.chunk_bytes(), (count) => module.encode_chunk(count))),
  unpack: (text) => {
    module.unpack_start(0);
    return Buffer.concat(chunked(text, module.chunk_glyphs(), (count, last) => module.unpack_chunk(count, last)));
  },
  decode: (text) => {
    module.decode_start();
    return Buffer.concat(chunked(text, module.chunk_glyphs(), (count, last) => module.decode_chunk(count, false, last)));
  },
};
const data = fs.readFileSync(file);
const inputs = { pack: data, encode: data };
inputs.unpack = ways.pack(data);
inputs.decode = ways.encode(data);
const times = { pack: [], encode: [], unpack: [], decode: [] };
for (let round = 0; round < Number(rounds); ++round)
  for (const way of Object.keys(ways)) {
    const started = performance.now();
    const made = ways[way](inputs[way]);
    times[way].push(performance.now() - started);
    const back = way === 'unpack' ? made : way === 'decode' ? made.subarray(0, data.length) : null;
    if (back !== null && !back.equals(data))
      throw new Error(`${way} did not give the file back`);
  }
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)] / 1000;
const mb = data.length / 1e6;
for (const way of Object.keys(ways))
  console.log(`${way}: ${median(times[way]).toFixed(3)} s (${(mb / median(times[way])).toFixed(0)} MB of the file a second)`);
console.log(`pack / encode ${(median(times.pack) / median(times.encode)).toFixed(1)}, ` +
            `unpack / decode ${(median(times.unpack) / median(times.decode)).toFixed(1)}`);
