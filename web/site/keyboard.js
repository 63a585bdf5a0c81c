// With the on-screen keyboard up, the focused edit stays in sight: when
// the part of the page on the screen shrinks (the keyboard takes the lower
// half, or a bar comes), the edit is scrolled into what is left. Browsers
// do this themselves for the keyboard they raise on focus, but not always
// when it is raised already, or when the page leaves no room to scroll.
export function keepFocusInSight() {
  const visible = window.visualViewport;
  if (!visible) return;
  visible.addEventListener('resize', () => {
    const focused = document.activeElement;
    if (focused && focused.matches('.window input[type="text"]')) {
      focused.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
  });
}
