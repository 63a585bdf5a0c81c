// A finger that moves the focus into an entry selects its whole text, as
// Tab does on the desktop, so that typing replaces it (a phone has no
// Tab). The next tap into it places the caret as usual (a browser keeps a
// selection that a tap lands in, so the selection goes first), and a mouse
// click places it always.
export function selectOnTouchFocus(entries) {
  for (const entry of entries) {
    let focusedByFinger = false;
    let selectedByFinger = false;
    const wholeSelected = () =>
      entry.selectionStart === 0 && entry.selectionEnd === entry.value.length;
    entry.addEventListener('pointerdown', (event) => {
      const finger = event.pointerType === 'touch';
      focusedByFinger = finger && document.activeElement !== entry;
      if (finger && !focusedByFinger && selectedByFinger && wholeSelected()) {
        entry.setSelectionRange(entry.value.length, entry.value.length);
      }
      selectedByFinger = false;
    });
    // After the tap's own caret placement, which comes with its mouse
    // events.
    entry.addEventListener('click', () => {
      if (!focusedByFinger) return;
      focusedByFinger = false;
      entry.setSelectionRange(0, entry.value.length);
      selectedByFinger = true;
    });
  }
}
