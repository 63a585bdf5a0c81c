// The page: builds the window from the layout document while the core
// loads, and wires the three commands, as the desktop window does. Calculate carries out
// the press's effects in order, a message holding the rest until it is
// closed; a failure shows the failure dialog, whose Cancel ends Lotsplit.
import { loadCore } from './core.js';
// Made at build time from the window's table (tools/make-site).
import layout from './layout-document.js';
import { buildWindow } from './window.js';
import { showDialog } from './dialogs.js';
import { firstStop, wireKeys } from './keys.js';
import { wireMenu } from './menu.js';
import { fitToWidth } from './fit.js';

const root = document.documentElement;

function end(stage, layout) {
  window.close();
  // Where the browser keeps a page it did not open itself, Lotsplit ends
  // in place: no control is left, only the notice.
  const notice = document.createElement('p');
  notice.className = 'ended';
  notice.setAttribute('role', 'status');
  notice.textContent = layout.endedText;
  stage.style.width = stage.style.height = '';
  stage.replaceChildren(notice);
  root.dataset.lotsplit = 'ended';
}

async function start() {
  // The core has been downloading and compiling since core-compile.js ran;
  // its instance is made while the window is built and wired, so the two
  // take the time of the longer one. The window goes into the page once the
  // core is in, so no frame is drawn in between.
  const loading = loadCore();
  const stage = document.getElementById('stage');
  let core = null;
  const win = buildWindow(layout);
  const menu = wireMenu(win.get(layout.controls.find((c) => c.kind === 'MainMenu').name));
  const bound = (key, value) => win.get(layout.controls.find((c) => c[key] === value).name);
  const amount = bound('entry', 'amount');
  const price = bound('entry', 'price');

  let busy = false;  // a command is running: its dialog is open
  const run = (command) => async () => {
    if (busy || root.dataset.lotsplit !== 'ready') return;
    busy = true;
    try {
      await command();
    } finally {
      busy = false;
    }
  };

  const about = run(() => showDialog(core.about().dialog));

  const calculate = run(async () => {
    const unit = win.checkedUnit();
    if (unit === null) return;
    const result = core.press(unit, amount.value, price.value);
    // Each effect is [kind, ...its arguments]; a message's one argument is
    // its dialog.
    for (const effect of result.effects) {
      if (effect[0] === 'showMessage') await showDialog(effect[1]);
      else win.apply(effect);
    }
    if (result.failure) {
      console.error(`${result.failure.diagnostic}\n${new Error().stack ?? ''}`);
      const pressed = await showDialog(result.failure.dialog);
      if (pressed !== null && pressed === result.failure.dialog.cancel) end(stage, layout);
    }
  });

  bound('command', 'calculate').addEventListener('click', calculate);
  bound('command', 'clear').addEventListener('click', () => win.clear());
  bound('command', 'about').addEventListener('click', about);
  wireKeys(layout, win, { about, menuOpen: menu.isOpen });

  core = await loading;
  fitToWidth(win.form, stage, layout);
  stage.replaceChildren(...win.nodes);
  root.dataset.lotsplit = 'ready';
  firstStop(layout, win)?.focus();

  // The worker once the page has loaded: nothing the page needs waits on it.
  if ('serviceWorker' in navigator) {
    const register = () => navigator.serviceWorker.register('sw.js').catch((error) => console.warn(error));
    if (document.readyState === 'complete') setTimeout(register);
    else window.addEventListener('load', register, { once: true });
  }
}

start().catch((error) => console.error(error));

// The core's loader, for the press benchmark, which calls a core of its own
// in the page.
export { loadCore };
