// A finger that moves the focus into an entry selects its whole text, as
// Tab does on the desktop, so that typing replaces it (a phone has no
// Tab). A tap into an entry that has the focus already places the caret as
// usual, and so does a mouse click, always.
export function selectOnTouchFocus(entries) {
  for (const entry of entries) {
    let focusedByFinger = false;
    entry.addEventListener('pointerdown', (event) => {
      focusedByFinger = event.pointerType === 'touch' && document.activeElement !== entry;
    });
    // After the tap's own caret placement, which comes with its mouse
    // events.
    entry.addEventListener('click', () => {
      if (!focusedByFinger) return;
      focusedByFinger = false;
      entry.setSelectionRange(0, entry.value.length);
    });
  }
}
