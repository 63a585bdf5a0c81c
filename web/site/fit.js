// On a screen narrower than the window the whole window, without its
// border, is scaled down to the width, with no horizontal scrolling;
// elsewhere it stands at 1:1.
export function fitToWidth(form, stage) {
  const root = document.documentElement;
  const fit = () => {
    root.classList.remove('narrow');
    form.style.transform = '';
    const available = root.clientWidth;
    const narrow = available < form.offsetWidth;
    // The window's own size, which a transform does not change; narrow, it
    // has no border, so its inside is its size. All read before the class
    // changes, so the page is laid out once, not twice.
    const width = narrow ? form.clientWidth : form.offsetWidth;
    const height = narrow ? form.clientHeight : form.offsetHeight;
    root.classList.toggle('narrow', narrow);
    const scale = narrow ? available / width : 1;
    form.style.transform = narrow ? `scale(${scale})` : '';
    stage.style.width = `${width * scale}px`;
    stage.style.height = `${height * scale}px`;
  };
  fit();
  window.addEventListener('resize', fit);
}
