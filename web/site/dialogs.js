// The message box and the failure dialog: a <dialog> opened with
// showModal() from the core's request (heading, body, kind, buttons, the
// default and the cancel button). Resolves with the caption of the button
// that closed it, or null when the browser closed it without one.
let opened = 0;

export function isDialogOpen() {
  return document.querySelector('dialog[open]') !== null;
}

export function showDialog(request) {
  const id = `dialog${++opened}`;
  const dialog = document.createElement('dialog');
  dialog.className = `alert ${request.kind}`;

  const icon = document.createElement('div');
  icon.className = 'icon';
  icon.setAttribute('aria-hidden', 'true');
  const texts = document.createElement('div');
  texts.className = 'texts';
  if (request.heading) {
    const heading = document.createElement('h2');
    heading.id = `${id}-heading`;
    heading.textContent = request.heading;
    texts.append(heading);
    dialog.setAttribute('aria-labelledby', heading.id);
  }
  const body = document.createElement('p');
  body.id = `${id}-body`;
  body.className = 'body';
  body.textContent = request.body;
  texts.append(body);
  dialog.setAttribute('aria-describedby', body.id);

  const row = document.createElement('div');
  row.className = 'buttons';
  const previousFocus = document.activeElement;

  return new Promise((resolve) => {
    let result = null;
    const finish = (caption) => {
      result = caption;
      dialog.close();
    };
    let defaultButton = null;
    for (const caption of request.buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = caption;
      button.addEventListener('click', () => finish(caption));
      if (caption === request.default) {
        button.autofocus = true;
        defaultButton = button;
      }
      row.append(button);
    }
    // Escape presses the cancel button where there is one and does nothing
    // where there is none; the browser never closes the box by itself.
    dialog.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      if (request.cancel) finish(request.cancel);
    });
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      if (request.cancel) finish(request.cancel);
    });
    dialog.addEventListener('close', () => {
      dialog.remove();
      if (previousFocus instanceof HTMLElement && previousFocus.isConnected) previousFocus.focus();
      resolve(result);
    });
    dialog.append(icon, texts, row);
    document.body.append(dialog);
    dialog.showModal();
    defaultButton?.focus();
  });
}
