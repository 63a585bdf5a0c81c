#!/usr/bin/env bash
# The build's check of the shipped module finds the pattern WebKit's wasm
# interpreter gets wrong: in try_after_indirect_call.wat it names the
# function with an indirect call directly before a try, and not the one
# with a nop between them.
#   check-try-after-indirect-call.sh WAT2WASM WASM_OBJDUMP
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
wat2wasm="$1" objdump="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$wat2wasm" --enable-exceptions "$here/try_after_indirect_call.wat" -o "$work/module.wasm"
rc=0
found="$("$here/../check-try-after-indirect-call" "$objdump" "$work/module.wasm" "$work/stamp")" || rc=$?
echo "$found"
[ "$rc" -eq 1 ] || { echo "the check exited $rc, not 1"; exit 1; }
[ ! -e "$work/stamp" ] || { echo "the check wrote its stamp for a faulty module"; exit 1; }
grep -q '<faulty>' <<<"$found" || { echo "the check did not name faulty"; exit 1; }
! grep -q '<apart>' <<<"$found" || { echo "the check named apart"; exit 1; }
echo "the check names the faulty function alone"
