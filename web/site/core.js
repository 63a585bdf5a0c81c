// The calculator core, compiled to WebAssembly: fetches and compiles it,
// makes instances of it and offers its C functions as plain calls that
// take the entries' texts and give back the parsed JSON documents.
import createLotsplit from './lotsplit.js';

// The core's file, named after its contents and its loader's: the build
// (web/site-build/make-site) gives the name through esbuild's define, so that
// this script only ever asks for the core it was built with.
const CORE_URL = new URL(LOTSPLIT_CORE_FILE, import.meta.url);

// The module compiled while it downloads where the host sends it as
// WebAssembly; from its whole body where the host sends another type
// (some send application/octet-stream, which streaming refuses).
export async function compileCore() {
  const response = await fetch(CORE_URL);
  if (!response.ok) throw new Error(`${CORE_URL}: ${response.status} ${response.statusText}`);
  const type = (response.headers.get('Content-Type') ?? '').split(';')[0].trim().toLowerCase();
  if (type === 'application/wasm') return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
}

// An instance of the compiled module, through the runtime's hook for
// making one itself; a failure to make it fails the promise.
function instantiate(compiled) {
  let fail;
  const failed = new Promise((_, reject) => {
    fail = reject;
  });
  return Promise.race([
    failed,
    createLotsplit({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance), fail);
        return {};
      },
    }),
  ]);
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A core: one instance of the compiled module, with its own module-level
// values, as the desktop's one process has.
export async function makeCore(compiled) {
  const module = await instantiate(compiled);
  // A document, read by the size the module gives.
  const read = (pointer) =>
    JSON.parse(
      decoder.decode(module.HEAPU8.subarray(pointer, pointer + module._lotsplit_document_size())),
    );

  // The texts as UTF-8 side by side in one block of the module's memory,
  // handed over with their sizes so that every character, a zero included,
  // reaches the core. UTF-8 takes at most three bytes for each UTF-16 unit.
  const withTexts = (first, second, use) => {
    const room = 3 * (first.length + second.length);
    const pointer = module._malloc(room + 1);
    // The memory grows as it needs, up to its limit; past it there is no
    // block, and writing at 0 would overwrite the module's own data.
    if (pointer === 0) throw new RangeError('Out of memory');
    try {
      const written = encoder.encodeInto(
        first,
        module.HEAPU8.subarray(pointer, pointer + room),
      ).written;
      const secondAt = pointer + written;
      const rest = encoder.encodeInto(
        second,
        module.HEAPU8.subarray(secondAt, pointer + room),
      ).written;
      return use(pointer, written, secondAt, rest);
    } finally {
      module._free(pointer);
    }
  };

  return {
    about: () => read(module._lotsplit_about()),
    press: (unit, amount, price) =>
      withTexts(amount, price, (amountAt, amountSize, priceAt, priceSize) =>
        read(module._lotsplit_press(unit, amountAt, amountSize, priceAt, priceSize)),
      ),
    // The document of a press that failed with an error that is not the
    // core's own (one thrown by the runtime or the page): no effect, and
    // the failure dialog.
    failure: (name, message) =>
      withTexts(name, message, (nameAt, nameSize, messageAt, messageSize) =>
        read(module._lotsplit_failure(nameAt, nameSize, messageAt, messageSize)),
      ),
  };
}
