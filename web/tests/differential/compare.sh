#!/usr/bin/env bash
# The press differential: the same seeded presses through the module's
# lotsplit_press in the native build (on the x87 unit) and in the
# WebAssembly build under node; their outputs must be the same bytes: a
# line per press with the FNV-1a fingerprint of its transcript (its entries
# and its press document), then the run's fingerprint and what it covered,
# which this prints. On a difference, prints both transcripts of the first
# press that differs.
#   compare.sh NATIVE_PROGRAM WASM_PROGRAM_JS NODE SEED COUNT
# Exits 77 (skipped) when the WebAssembly build or node is not there
# (tools/build-wasm makes it), 1 on any difference.
set -euo pipefail

native="$1" wasm="$2" node="$3" seed="$4" count="$5"

if [ ! -f "$wasm" ]; then
  echo "skipped: no WebAssembly build at $wasm (tools/build-wasm makes it)"
  exit 77
fi
if ! command -v "$node" >/dev/null 2>&1; then
  echo "skipped: no node to run the WebAssembly build"
  exit 77
fi
backend="$("$native" --backend)"
if [ "$backend" != x87 ]; then
  echo "the native program computes on the $backend backend, not on the x87 unit"
  exit 1
fi

# From Node 18 on, the runtime emcc writes tries fetch() for the .wasm.
node_run=("$node")
if "$node" --no-experimental-fetch -e 0 >/dev/null 2>&1; then
  node_run+=(--no-experimental-fetch)
fi
echo "wasm backend: $("${node_run[@]}" "$wasm" --backend)"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

milliseconds() { echo $(($(date +%s%N) / 1000000)); }
t0="$(milliseconds)"
"$native" "$seed" "$count" >"$out/native"
t1="$(milliseconds)"
"${node_run[@]}" "$wasm" "$seed" "$count" >"$out/wasm"
t2="$(milliseconds)"
echo "native $((t1 - t0)) ms, wasm under node $((t2 - t1)) ms"

grep -vE '^[0-9]+ [0-9A-F]{16}$' "$out/native" || true
if cmp -s "$out/native" "$out/wasm"; then
  echo "identical: $count presses, each press's transcript (its entries and the module's press document, every byte the page receives) of the same fingerprint"
  exit 0
fi

first="$(diff "$out/native" "$out/wasm" | sed -nE 's/^< ([0-9]+) [0-9A-F]+$/\1/p' | head -n 1 || true)"
echo "DIFFERENT: native $(wc -l <"$out/native") lines, wasm $(wc -l <"$out/wasm") lines"
if [ -n "$first" ]; then
  echo "first differing press: $first"
  echo "native: $("$native" "$seed" "$count" --press "$first")"
  echo "wasm:   $("${node_run[@]}" "$wasm" "$seed" "$count" --press "$first")"
else
  diff "$out/native" "$out/wasm" | head -n 20 || true
fi
exit 1
