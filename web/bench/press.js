// Press benchmark, in Chromium: a click of Calculate to its last effect
// applied (the texts, captions and enabled states in the elements, the
// layout brought up to date), against the floor: a click of a button whose
// listener sets the same effects on the same elements by plain
// JavaScript, with no calculation. Both run in the same page, taking
// turns, batch by batch; prints median per-press times and their ratio,
// and for the record the native core's press. The floor's effects are the
// press's document as the build's own program gives it.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { startChromium } from '../tests/support/engines.js';
import { pressDocument } from '../tests/support/documents.js';
import { enter, open } from '../tests/support/page.js';
import { rootDir } from '../tests/support/process.js';
import { startHosts } from './support/hosts.js';
import { median } from './support/stats.js';

const TURNS = Number(process.env.LOTSPLIT_BENCH_TURNS || 40);
const BATCH = 50;
// A regression past this ratio to the floor is one to look at.
const GUARD = 1.5;

const PRESSES = [
  { name: 'Ounces 2 at 99.9', unit: 'Ounces', code: 0, amount: '2', price: '99.9' },
  { name: 'Kilos 1 at 99.9', unit: 'Kilos', code: 2, amount: '1', price: '99.9' },
];

// Runs in the page: alternating batches of real presses and of the floor,
// each press preceded by the same reset and followed by the same check
// and layout read. The effects come from the core once, before timing.
async function measure(effects, turns, batch) {
  const applied = effects
    .filter((e) => e[0] !== 'showMessage')
    .map(([kind, control, text]) => ({ kind, control, text }));
  const last = applied.filter((e) => e.kind === 'setText').pop();
  const button = document.getElementById('btnEnter');
  const lastEl = document.getElementById(last.control);
  const settle = async () => {
    await null;
    await null;
    await null;
  };
  const floorOne = () => {
    for (const e of applied) {
      const el = document.getElementById(e.control);
      if (e.kind === 'setText') el.value = e.text;
      else if (e.kind === 'setCaption') el.textContent = e.text;
      else if (e.kind === 'disable') el.disabled = true;
    }
  };
  const run = async (one) => {
    let misses = 0;
    const t0 = performance.now();
    for (let i = 0; i < batch; i++) {
      lastEl.value = '';
      one();
      void document.body.offsetHeight; // layout up to date
      if (lastEl.value !== last.text) misses++;
      await settle(); // the page's handler ends in a microtask
    }
    return { ms: (performance.now() - t0) / batch, misses };
  };
  // The floor's writes run from a click too, as the page's do: a button of
  // its own beside Calculate (hidden, so nothing else changes), whose
  // listener runs the side's writes, so both sides pay for the click's
  // dispatch.
  const floorButton = document.createElement('button');
  floorButton.type = 'button';
  floorButton.hidden = true;
  button.after(floorButton);
  let job = null;
  floorButton.addEventListener('click', () => job());
  const byClick = (writes) => () => {
    job = writes;
    floorButton.click();
  };
  const sides = { page: () => button.click(), floor: byClick(floorOne) };
  const times = { page: [], floor: [] };
  let misses = 0;
  for (let t = 0; t < turns; t++) {
    const names = Object.keys(sides);
    for (let k = 0; k < names.length; k++) {
      const who = names[(k + t) % names.length];
      const r = await run(sides[who]);
      times[who].push(r.ms);
      misses += r.misses;
    }
  }
  return { ...times, misses, effects: applied.length };
}

const us = (ms) => `${(ms * 1000).toFixed(1)} us`;

const hosts = await startHosts();
const b = await startChromium();
const results = [];
try {
  for (const p of PRESSES) {
    await open(b, hosts.lotsplit);
    await enter(b, p.unit, p.amount, p.price);
    const { effects } = pressDocument(p.code, p.amount, p.price);
    results.push({ ...p, ...(await b.run(measure, effects, TURNS, BATCH)) });
  }
} finally {
  await b.stop();
  await hosts.stop();
}

console.log(
  `press in the page, Chromium: ${TURNS} turns of ${BATCH} presses each side (median per press)`,
);
for (const r of results) {
  if (r.misses) throw new Error(`${r.name}: ${r.misses} presses did not write their last effect`);
  const ratio = median(r.page) / median(r.floor);
  console.log(
    `${r.name} (${r.effects} effects): page ${us(median(r.page))}, floor ${us(median(r.floor))}, ` +
      `ratio ${ratio.toFixed(2)}x (guard <= ${GUARD}x${ratio > GUARD ? ', PAST it' : ''})`,
  );
}

// The native core's press, where the desktop build has its benchmark.
const native = path.join(
  process.env.LOTSPLIT_NATIVE_BUILD || path.join(rootDir, 'build'),
  'bench',
  'press_bench',
);
if (existsSync(native)) {
  const out = execFileSync(native, ['--benchmark_filter=Press', '--benchmark_min_time=0.2'], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  console.log(`native core press (${path.relative(rootDir, native)}):`);
  for (const line of out.split('\n')) if (/^Press\S*_median/.test(line)) console.log(`  ${line}`);
} else {
  console.log(`native core press: ${native} not built`);
}
