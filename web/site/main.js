// The page: takes over the window its markup holds (drawn with the page's
// first bytes, built from the layout document at build time) where it
// stands, so that it takes typing while the core is on its way; then loads
// the core and wires the three commands, as the desktop window does. A
// command given before the core is in runs as soon as it is. Calculate
// carries out the press's effects in order, a message holding the rest
// until it is closed; a failure shows the failure dialog, whose Cancel ends
// Lotsplit.
import { compileCore, makeCore } from './core.js';
// Made at build time from the window's table (site-build/make-site).
import layout from './layout-document.js';
import { takeOverWindow } from './window.js';
import { showDialog } from './dialogs.js';
import { firstStop, wireKeys } from './keys.js';
import { wireMenu } from './menu.js';
import { keepFocusInSight } from './keyboard.js';
import { selectOnTouchFocus } from './touch-select.js';

const root = document.documentElement;
const stage = document.getElementById('stage');

// What is left when Lotsplit cannot go on: a notice in place of the window.
function showNotice(text, role, state) {
  const notice = document.createElement('p');
  notice.className = 'notice';
  notice.setAttribute('role', role);
  notice.textContent = text;
  stage.replaceChildren(notice);
  root.dataset.lotsplit = state;
}

function end() {
  window.close();
  // Where the browser keeps a page it did not open itself, Lotsplit ends
  // in place: no control is left, only the notice.
  showNotice(layout.endedText, 'status', 'ended');
}

// Once the window's first paint is on the screen, so that the core's
// download takes nothing from what draws it (on a phone's network its
// bytes would share the link with the page's own). Where the browser does
// not report paints, after the second frame; should no paint come (the
// page put in the background first), in a moment all the same.
const PAINT_WAIT_MS = 2000;

function afterFirstPaint() {
  return new Promise((resolve) => {
    if (document.hidden) {
      resolve();
      return;
    }
    setTimeout(resolve, PAINT_WAIT_MS);
    if (PerformanceObserver.supportedEntryTypes?.includes('paint')) {
      const observer = new PerformanceObserver((list) => {
        if (list.getEntriesByName('first-contentful-paint').length === 0) return;
        observer.disconnect();
        resolve();
      });
      observer.observe({ type: 'paint', buffered: true });
    } else {
      requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
    }
  });
}

// The core, with a way to go on after a fault inside it: an instance that
// trapped may be in any state, so a new one is made from the compiled
// module, and it says what happened in the failure dialog.
async function startCore() {
  await afterFirstPaint();
  const compiled = await compileCore();
  let core = await makeCore(compiled);
  return {
    about: () => core.about(),
    press: (unit, amount, price) => core.press(unit, amount, price),
    async recover(error) {
      core = await makeCore(compiled);
      return core.failure(error?.name ?? '', error?.message ?? String(error));
    },
  };
}

function start() {
  const win = takeOverWindow(layout, stage);
  const menu = wireMenu(win.get(layout.controls.find((c) => c.kind === 'MainMenu').name));
  const bound = (key, value) => win.get(layout.controls.find((c) => c[key] === value).name);
  const amount = bound('entry', 'amount');
  const price = bound('entry', 'price');
  keepFocusInSight();
  selectOnTouchFocus([amount, price]);

  const coreIn = startCore();
  let core = null; // once it is in
  let busy = false; // a command is running: waiting for the core, or its dialog is open
  // Once the core is in, a command runs at once, within the click, up to
  // the first dialog it opens.
  const run = (command) => async () => {
    if (busy) return;
    busy = true;
    try {
      await command(core ?? (await coreIn));
    } finally {
      busy = false;
    }
  };

  const about = run((loaded) => showDialog(loaded.about().dialog));

  const calculate = run(async (loaded) => {
    const unit = win.checkedUnit();
    if (unit === null) return;
    let result;
    try {
      result = loaded.press(unit, amount.value, price.value);
    } catch (error) {
      result = await loaded.recover(error);
    }
    // Each effect is [kind, ...its arguments]; a message's one argument is
    // its dialog.
    for (const effect of result.effects) {
      if (effect[0] === 'showMessage') await showDialog(effect[1]);
      else win.apply(effect);
    }
    if (result.failure) {
      console.error(`${result.failure.diagnostic}\n${new Error().stack ?? ''}`);
      const pressed = await showDialog(result.failure.dialog);
      if (pressed !== null && pressed === result.failure.dialog.cancel) end();
    }
  });

  // A command that could not run (no core) has said so in the page.
  const logged = (command) => () => command().catch((error) => console.error(error));
  bound('command', 'calculate').addEventListener('click', logged(calculate));
  bound('command', 'clear').addEventListener('click', () => win.clear());
  bound('command', 'about').addEventListener('click', logged(about));
  wireKeys(layout, win, { about: logged(about), menuOpen: menu.isOpen });

  // The window is the script's now: the notice that it never came goes.
  stage.querySelector('.notice.unloaded')?.remove();
  stage.classList.remove('awaiting-script');
  // Where a user has not already clicked into the window.
  if (!win.form.contains(document.activeElement)) firstStop(layout, win)?.focus();

  coreIn.then(
    (loaded) => {
      core = loaded;
      root.dataset.lotsplit = 'ready';
      // The worker once the page has loaded: nothing the page needs waits on it.
      if ('serviceWorker' in navigator) {
        const register = () =>
          navigator.serviceWorker.register('sw.js').catch((error) => console.warn(error));
        if (document.readyState === 'complete') setTimeout(register);
        else window.addEventListener('load', register, { once: true });
      }
    },
    (error) => {
      // No core (the network gone during a first visit, a file missing on
      // the host, a browser without WebAssembly): the page says so, and a
      // reload once online starts it.
      console.error(error);
      showNotice(layout.loadFailedText, 'alert', 'failed');
    },
  );
}

start();
