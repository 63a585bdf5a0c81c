// The calculator core, compiled to WebAssembly: loads it and offers its C
// functions as plain calls that take the entries' texts and give back the
// parsed JSON documents.
import createLotsplit from './lotsplit.js';
import { compiledCore } from './core-compile.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// An instance of the compiled module, through the runtime's hook for
// making one itself; a failure to make it fails the load.
async function instantiate(compiled) {
  let fail;
  const failed = new Promise((_, reject) => { fail = reject; });
  return Promise.race([failed, createLotsplit({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance), fail);
      return {};
    },
  })]);
}

export async function loadCore() {
  const module = await instantiate(await compiledCore);
  // A document, read by the size the module gives.
  const read = (pointer) =>
    JSON.parse(decoder.decode(module.HEAPU8.subarray(pointer, pointer + module._lotsplit_document_size())));

  // The two texts as UTF-8 side by side in one block of the module's
  // memory, handed over with their sizes so that every character of an
  // entry, a zero included, reaches the core. UTF-8 takes at most three
  // bytes for each UTF-16 unit.
  const withTexts = (first, second, use) => {
    const room = 3 * (first.length + second.length);
    const pointer = module._malloc(room + 1);
    try {
      const written = encoder.encodeInto(first, module.HEAPU8.subarray(pointer, pointer + room)).written;
      const secondAt = pointer + written;
      const rest = encoder.encodeInto(second, module.HEAPU8.subarray(secondAt, pointer + room)).written;
      return use(pointer, written, secondAt, rest);
    } finally {
      module._free(pointer);
    }
  };

  return {
    layout: () => read(module._lotsplit_layout()),
    about: () => read(module._lotsplit_about()),
    press: (unit, amount, price) => withTexts(amount, price, (amountAt, amountSize, priceAt, priceSize) =>
      read(module._lotsplit_press(unit, amountAt, amountSize, priceAt, priceSize))),
  };
}
