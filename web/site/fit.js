// On a screen narrower than the window the whole window, without its
// border, is scaled down to the width, with no horizontal scrolling;
// elsewhere it stands at 1:1. The window's size is known before it is laid
// out: its client area from the table, the menu bar's height and the
// border from the look (styles.css), so sizing it reads no layout but the
// page's width, which the caller takes before the window is in the page.
export function fitToWidth(form, stage, layout) {
  const root = document.documentElement;
  const look = getComputedStyle(root);
  const length = (name) => parseFloat(look.getPropertyValue(name));
  const border = 2 * length('--window-border');
  const width = layout.clientWidth;
  const height = length('--menubar-height') + layout.clientHeight;
  const fit = () => {
    const available = root.clientWidth;
    const narrow = available < width + border;
    const frame = narrow ? 0 : border;
    const scale = narrow ? available / width : 1;
    root.classList.toggle('narrow', narrow);
    form.style.transform = narrow ? `scale(${scale})` : '';
    stage.style.width = `${(width + frame) * scale}px`;
    stage.style.height = `${(height + frame) * scale}px`;
  };
  fit();
  // Once more in the first frame, with the width the laid-out page leaves
  // (a scroll bar may take some): a layout the frame makes in any case.
  requestAnimationFrame(fit);
  window.addEventListener('resize', fit);
}
