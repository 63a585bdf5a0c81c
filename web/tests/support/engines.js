// The three browser engines behind one small interface, so that one list of
// test cases runs in each: Chromium through chromedriver and WebKit through
// WebKitWebDriver (WebDriver classic, with npm's selenium-webdriver as the
// client), Firefox ESR through puppeteer-core (WebDriver BiDi).
//
// A browser: goto(url), reload(), run(fn, ...args) (fn, or its source
// text, runs in the page; a promise it returns is awaited),
// click(selector), clickButton(text),
// press(...keys) (one stroke: modifiers first, e.g. press('Control', 'a')),
// type(text) (one key a character),
// resize(width, height) (the viewport), newTab() (the page's tab closed, a new
// blank one in its place), enterFrame(width, height) and
// leaveFrame() (WebDriver engines: a frame as narrow as a phone), screenshot(), cdp(method, params)
// (Chromium only), reloadHolding(part) and otherPage(url) (Chromium only: see
// below), stop().
//
// reloadHolding(part) reloads the page and holds its fetch whose URL holds
// part in the page itself, before its service worker sees it (a worker's
// answer from its cache never reaches a host, where a hold would otherwise
// sit). Gives { asked (resolves once it is held), release() (lets it go;
// resolves once the reload is over) }: a DevTools breakpoint on the fetch,
// as DevTools' request interception sees no request a worker answers.
// Firefox's (WebDriver BiDi's) interception holds a request only after the
// page's worker has taken it, and WebKit's driver has none, so neither can
// hold one before it. otherPage(url) opens a second tab for watching while
// the first is held: { run(fn, ...args), close() }.
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { By, Capabilities, WebDriver } from 'selenium-webdriver';
import chrome from 'selenium-webdriver/chrome.js';
import http from 'selenium-webdriver/http/index.js';
import remote from 'selenium-webdriver/remote/index.js';
import { freePort } from './process.js';

// WebDriver's code points for the keys the tests press.
const WEBDRIVER_KEYS = {
  Tab: '\uE004',
  Enter: '\uE006',
  NumpadEnter: '\uE007',
  Escape: '\uE00C',
  Shift: '\uE008',
  Control: '\uE009',
  NumpadDecimal: '\uE028',
  End: '\uE010',
  Backspace: '\uE003',
};

// What each engine's driver can do beyond the common interface: the
// DevTools protocol (Chromium), a page's fetch held before its worker
// (Chromium, reloadHolding), and keys that activate a focused button
// (Firefox over WebDriver BiDi sends Return and Space to a button as key
// events without clicking it, on any page); and what the engine itself
// reports: layout shifts to a PerformanceObserver (Chromium alone).
export const CAN = {
  chromium: ['cdp', 'holdFetches', 'keysActivateButtons', 'layoutShift'],
  webkit: ['keysActivateButtons'],
  firefox: [],
};

// Adds what every engine's browser does the same way to a driver object.
function browser(name, drv) {
  return {
    name,
    can: (what) => CAN[name].includes(what),
    ...drv,
    async goto(url) {
      await drv.navigate(url);
    },
    // The page's own DOM, found by a selector, as text the test reads.
    async exists(selector) {
      return this.run((s) => document.querySelector(s) !== null, selector);
    },
  };
}

// A function's source run in the page with the given arguments; a promise
// it returns is awaited, and a failure comes back as its stack.
function inPage(fn) {
  return `const done = arguments[arguments.length - 1];
    Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
      .then(v => done({ ok: v }), e => done({ error: String(e && e.stack || e) }));`;
}

// A driver program of the machine's (never one selenium-webdriver would
// look up or fetch), on a free port of the loopback address alone; its
// errors are the test's own.
async function driverService(program) {
  return new remote.DriverService.Builder(program)
    .setHostname('127.0.0.1')
    .setPort(await freePort())
    .setStdio(['ignore', 'ignore', 'inherit'])
    .build();
}

function webdriverBrowser(name, driver, extra = {}) {
  // One stroke: each modifier down, the key down and up, the modifiers up
  // in reverse; then every key released.
  const keys = async (strokes) => {
    const actions = driver.actions();
    for (const { key, modifiers = [] } of strokes) {
      for (const m of modifiers) actions.keyDown(m);
      actions.keyDown(key).keyUp(key);
      for (const m of [...modifiers].reverse()) actions.keyUp(m);
    }
    await actions.perform();
    await driver.actions().clear();
  };
  const setWindowRect = (width, height) => driver.manage().window().setRect({ width, height });
  return browser(name, {
    navigate: (url) => driver.get(url),
    reload: () => driver.navigate().refresh(),
    run: async (fn, ...args) => {
      const result = await driver.executeAsyncScript(inPage(String(fn)), ...args);
      if (result && result.error) throw new Error(result.error);
      return result && result.ok;
    },
    click: (selector) => driver.findElement(By.css(selector)).click(),
    clickButton: (text) =>
      driver.findElement(By.xpath(`//dialog[@open]//button[normalize-space(.)='${text}']`)).click(),
    press: (...stroke) => {
      const key = stroke[stroke.length - 1];
      return keys([
        {
          key: WEBDRIVER_KEYS[key] || key,
          modifiers: stroke.slice(0, -1).map((k) => WEBDRIVER_KEYS[k]),
        },
      ]);
    },
    type: (text) => keys([...text].map((key) => ({ key }))),
    resize: async (width, height) => {
      // The window rectangle includes the browser's frame: grow it until
      // the viewport is the size asked for.
      await setWindowRect(width, height);
      for (let i = 0; i < 3; i++) {
        const [w, h] = await driver.executeScript('return [innerWidth, innerHeight];');
        if (w === width && h === height) return;
        const rect = await driver.manage().window().getRect();
        await setWindowRect(rect.width + width - w, rect.height + height - h);
      }
    },
    // Where the browser's window cannot be made as narrow as a phone (the
    // WebKit MiniBrowser's toolbar holds it wider), the page is loaded again
    // in a frame of that width, and the commands go to the frame.
    enterFrame: async (width, height) => {
      await driver.executeScript(
        `const [w, h] = arguments;
        const f = document.createElement('iframe');
        f.id = 'lotsplitTestFrame';
        f.src = location.href;
        f.style.cssText = 'border:0;display:block;width:' + w + 'px;height:' + h + 'px';
        document.body.replaceChildren(f);`,
        width,
        height,
      );
      await driver.switchTo().frame(await driver.findElement(By.css('#lotsplitTestFrame')));
    },
    leaveFrame: () => driver.switchTo().parentFrame(),
    newTab: async () => {
      const old = await driver.getWindowHandle();
      await driver.switchTo().newWindow('tab');
      const handle = await driver.getWindowHandle();
      if (old === handle) throw new Error('the new tab is the old one');
      await driver.switchTo().window(old);
      await driver.close();
      await driver.switchTo().window(handle);
    },
    screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
    // The driver program ends with the session.
    stop: () => driver.quit().catch(() => {}),
    ...extra,
  });
}

function profileDir(prefix) {
  return mkdtempSync(path.join(os.tmpdir(), prefix));
}

// A script that runs longer than this fails the case rather than hangs it.
const SCRIPT_TIMEOUT = { script: 120_000 };

// Headless Debian Chromium with nothing of its own on the network (its
// background connections are refused on a closed network), for the
// engine tests and for Lighthouse.
export const CHROMIUM_FLAGS = [
  '--headless=new',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export async function startChromium() {
  const profile = profileDir('lotsplit-chromium-');
  const options = new chrome.Options()
    .setChromeBinaryPath(process.env.CHROME_PATH || '/usr/bin/chromium')
    .addArguments(
      ...CHROMIUM_FLAGS,
      '--force-device-scale-factor=1',
      '--window-size=800,700',
      `--user-data-dir=${profile}`,
    );
  if (process.getuid && process.getuid() === 0) options.addArguments('--no-sandbox');
  options.set('timeouts', SCRIPT_TIMEOUT);
  let driver;
  try {
    const service = new chrome.ServiceBuilder(process.env.CHROMEDRIVER || '/usr/bin/chromedriver')
      .setHostname('127.0.0.1')
      .setPort(await freePort())
      .setStdio(['ignore', 'ignore', 'inherit']);
    driver = chrome.Driver.createSession(options, service.build());
    await driver.getSession();
  } catch (e) {
    rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  // puppeteer-core on the same browser, at chromedriver's own DevTools
  // address, for what needs the protocol's events; connected once, the
  // viewport left as the session sets it.
  const { debuggerAddress } = (await driver.getCapabilities()).get('goog:chromeOptions');
  let devtools = null;
  const connected = () => {
    devtools ??= import('puppeteer-core').then(({ default: puppeteer }) =>
      puppeteer.connect({
        browserURL: `http://${debuggerAddress}`,
        defaultViewport: null,
      }),
    );
    return devtools;
  };
  // The session's own tab.
  const devtoolsTab = async () => {
    const [handle, url] = [await driver.getWindowHandle(), await driver.getCurrentUrl()];
    const tabs = (await (await connected()).pages()).filter((p) => p.url() === url);
    if (tabs.length !== 1) throw new Error(`${tabs.length} tabs at ${url} (window ${handle})`);
    return tabs[0];
  };
  return webdriverBrowser('chromium', driver, {
    cdp: (cmd, params = {}) => driver.sendAndGetDevToolsCommand(cmd, params),
    reloadHolding: async (part) => {
      const tab = await devtoolsTab();
      const client = await tab.createCDPSession();
      await client.send('Debugger.enable');
      await client.send('DOMDebugger.setXHRBreakpoint', { url: part });
      const asked = new Promise((resolve) => {
        client.once('Debugger.paused', resolve);
      });
      // Not awaited: the load may wait for the script that is held.
      const reloaded = tab.reload().catch(() => {});
      return {
        asked,
        release: async () => {
          await client.send('DOMDebugger.removeXHRBreakpoint', { url: part });
          await client.send('Debugger.resume').catch(() => {}); // not paused
          await reloaded;
          await client.send('Debugger.disable');
          await client.detach();
        },
      };
    },
    otherPage: async (url) => otherTab((await connected()).newPage(), url),
    stop: async () => {
      if (devtools) await (await devtools).disconnect().catch(() => {});
      await driver.quit().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  });
}

// WebKitGTK's MiniBrowser, under the machine's multiarch folder.
function miniBrowser() {
  for (const dir of readdirSync('/usr/lib')) {
    const candidate = path.join('/usr/lib', dir, 'webkit2gtk-4.1', 'MiniBrowser');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error(
    'no MiniBrowser under /usr/lib/*/webkit2gtk-4.1 (Debian package libwebkit2gtk-4.1-0)',
  );
}

async function startWebKit() {
  if (!process.env.DISPLAY) throw new Error('WebKit needs an X display (DISPLAY is not set)');
  // selenium-webdriver has no WebKitGTK module: its generic session over
  // the driver program, with WebKitGTK's own capability.
  const service = await driverService(process.env.WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver');
  const capabilities = new Capabilities({
    'webkitgtk:browserOptions': {
      binary: process.env.MINIBROWSER || miniBrowser(),
      args: ['--automation'],
    },
    timeouts: SCRIPT_TIMEOUT,
  });
  const executor = new http.Executor(new http.HttpClient(await service.start()));
  const driver = WebDriver.createSession(executor, capabilities, () => service.kill());
  await driver.getSession();
  return webdriverBrowser('webkit', driver);
}

async function startFirefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = profileDir('lotsplit-firefox-');
  const instance = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX_PATH || '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    defaultViewport: { width: 800, height: 600 },
    protocolTimeout: 60_000,
  });
  let page = (await instance.pages())[0] || (await instance.newPage());
  let viewport = { width: 800, height: 600 };
  const evaluate = (fn, args) => page.evaluate(`(${fn}).apply(null, ${JSON.stringify(args)})`);
  // Should the tab's frame be gone (its content process lost, seen once on
  // a loaded machine), the next visit goes to a new tab, so that one lost
  // case does not fail every case after it. A new tab only adds what the
  // first cannot do (keys that click buttons), which no case here relies on.
  const navigate = async (url) => {
    if (page.isClosed() || page.mainFrame().detached) {
      console.warn('firefox: the tab was lost; going on in a new one');
      page = await instance.newPage();
      await page.setViewport(viewport);
    }
    return page.goto(url, { waitUntil: 'load' });
  };
  return browser('firefox', {
    navigate,
    reload: () => page.reload({ waitUntil: 'load' }),
    run: (fn, ...args) => evaluate(String(fn), args),
    click: (selector) => page.click(selector),
    clickButton: async (text) => {
      const handle = await page.evaluateHandle(
        (t) =>
          [...document.querySelectorAll('dialog[open] button')].find(
            (b) => b.textContent.trim() === t,
          ),
        text,
      );
      const el = handle.asElement();
      if (!el) throw new Error(`no open dialog has a button ${text}`);
      await el.click();
    },
    press: async (...keys) => {
      const mods = keys.slice(0, -1);
      for (const m of mods) await page.keyboard.down(m);
      const key = keys[keys.length - 1];
      // WebDriver's code points pass through as they are (puppeteer's own
      // 'Enter' would be the keypad's).
      await page.keyboard.press(WEBDRIVER_KEYS[key] || key);
      for (const m of mods.reverse()) await page.keyboard.up(m);
    },
    type: (text) => page.keyboard.type(text),
    resize: (width, height) => {
      viewport = { width, height };
      return page.setViewport(viewport);
    },
    newTab: async () => {
      const old = page;
      page = await instance.newPage();
      await page.setViewport(viewport);
      await old.close();
    },
    screenshot: () => page.screenshot({ type: 'png' }),
    stop: async () => {
      await instance.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  });
}

// A puppeteer-core page opened at url, for reloadHolding's watcher.
async function otherTab(opened, url) {
  const tab = await opened;
  await tab.goto(url);
  return {
    run: (fn, ...args) => tab.evaluate(`(${fn}).apply(null, ${JSON.stringify(args)})`),
    close: () => tab.close(),
  };
}

export const engines = { chromium: startChromium, webkit: startWebKit, firefox: startFirefox };
