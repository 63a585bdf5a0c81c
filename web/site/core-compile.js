// The core's download and compiling, started as soon as the page names
// this script: it is small and runs on its own (async), so the module
// compiles while main.js is still on its way, and main.js only makes an
// instance of it. A failure is left for the importer to report.
export const compiledCore = WebAssembly.compileStreaming(fetch(new URL('lotsplit.wasm', import.meta.url)));
compiledCore.catch(() => {});
