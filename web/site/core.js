// The calculator core, compiled to WebAssembly: loads it and offers its C
// functions as plain calls that take the entries' texts and give back the
// parsed JSON documents.
import createLotsplit from './lotsplit.js';

const encoder = new TextEncoder();

export async function loadCore() {
  const module = await createLotsplit();
  const read = (pointer) => JSON.parse(module.UTF8ToString(pointer));

  // A text as UTF-8 in the module's memory, handed over with its size so
  // that every character of an entry, a zero included, reaches the core.
  const withBytes = (text, use) => {
    const bytes = encoder.encode(text);
    const pointer = module._malloc(bytes.length + 1);
    try {
      module.HEAPU8.set(bytes, pointer);
      return use(pointer, bytes.length);
    } finally {
      module._free(pointer);
    }
  };

  return {
    layout: () => read(module._lotsplit_layout()),
    about: () => read(module._lotsplit_about()),
    press: (unit, amount, price) => withBytes(amount, (amountAt, amountSize) =>
      withBytes(price, (priceAt, priceSize) =>
        read(module._lotsplit_press_sized(unit, amountAt, amountSize, priceAt, priceSize)))),
  };
}
