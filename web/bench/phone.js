// Phone benchmark: Lighthouse's performance figures for Lotsplit and for the
// floor page, each a cold first visit (a fresh Chromium profile) under
// Lighthouse's default mobile emulation (simulated slow 4G: 150 ms round
// trip, 1.6 Mbit/s; CPU 4x slower), served as a static host serves them,
// taking turns (at least three runs each, the first page of each turn
// alternating). Prints every run in its turn, the median and range of each
// figure for both, the LCP ratio against the target, and, for Lotsplit's
// median run, where the time goes in Lighthouse's simulation of that load.
import { lighthouse } from '../lib/lighthouse.js';
import { startHosts } from './lib/hosts.js';
import { median, spread } from './lib/stats.js';

const RUNS = Math.max(3, Number(process.env.LOTSPLIT_BENCH_PHONE_RUNS || 5));
// Score 100, and the largest paint no later than this times the floor's.
const TARGET_LCP_RATIO = 1.15;

// prettier-ignore
const FIGURES = [
  { name: 'score', of: (r) => r.categories.performance.score * 100, digits: 0, unit: '' },
  { name: 'FCP', of: (r) => r.audits['first-contentful-paint'].numericValue, digits: 0, unit: ' ms' },
  { name: 'LCP', of: (r) => r.audits['largest-contentful-paint'].numericValue, digits: 0, unit: ' ms' },
  { name: 'TBT', of: (r) => r.audits['total-blocking-time'].numericValue, digits: 0, unit: ' ms' },
  { name: 'CLS', of: (r) => r.audits['cumulative-layout-shift'].numericValue, digits: 3, unit: '' },
  { name: 'Speed Index', of: (r) => r.audits['speed-index'].numericValue, digits: 0, unit: ' ms' },
];
const lcpOf = FIGURES.find((f) => f.name === 'LCP').of;

const hosts = await startHosts();
const runs = { lotsplit: [], floor: [] };
const turns = [];
try {
  for (let i = 0; i < RUNS; i++) {
    const order = i % 2 ? ['floor', 'lotsplit'] : ['lotsplit', 'floor'];
    for (const who of order) runs[who].push(await lighthouse(hosts[who], { categories: ['performance'] }));
    turns.push(order[0]);
  }
} finally {
  await hosts.stop();
}

const pad = (s, n) => String(s).padStart(n);
console.log(`Lighthouse ${runs.lotsplit[0].report.lighthouseVersion} performance, mobile emulation `
  + `(${describeThrottling(runs.lotsplit[0].report.configSettings)}), ${RUNS} cold first visits each, taking turns`);
console.log(`${'turn'.padEnd(6)}${'first'.padEnd(10)}${pad('Lotsplit: score', 16)}${pad('FCP', 8)}${pad('LCP', 8)}`
  + `${pad('floor: score', 14)}${pad('FCP', 8)}${pad('LCP', 8)}${pad('LCP ratio', 11)}`);
const fcpOf = (r) => r.audits['first-contentful-paint'].numericValue;
turns.forEach((first, i) => {
  const [l, f] = [runs.lotsplit[i].report, runs.floor[i].report];
  const score = (r) => (r.categories.performance.score * 100).toFixed(0);
  console.log(`${String(i + 1).padEnd(6)}${first.padEnd(10)}${pad(score(l), 16)}${pad(fcpOf(l).toFixed(0), 8)}${pad(lcpOf(l).toFixed(0), 8)}`
    + `${pad(score(f), 14)}${pad(fcpOf(f).toFixed(0), 8)}${pad(lcpOf(f).toFixed(0), 8)}${pad(`${(lcpOf(l) / lcpOf(f)).toFixed(2)}x`, 11)}`);
});
console.log('');
console.log(`${''.padEnd(12)}${pad('Lotsplit: median (range)', 28)}${pad('floor: median (range)', 28)}`);
for (const f of FIGURES) {
  const cell = (who) => `${spread(runs[who].map((r) => f.of(r.report)), f.digits)}${f.unit}`;
  console.log(`${f.name.padEnd(12)}${pad(cell('lotsplit'), 28)}${pad(cell('floor'), 28)}`);
}
const score = median(runs.lotsplit.map((r) => FIGURES[0].of(r.report)));
const ratio = median(runs.lotsplit.map((r) => lcpOf(r.report))) / median(runs.floor.map((r) => lcpOf(r.report)));
const met = score === 100 && ratio <= TARGET_LCP_RATIO;
console.log(`LCP ratio Lotsplit/floor ${ratio.toFixed(2)}x; target: score 100 and LCP within ${TARGET_LCP_RATIO}x the floor's: `
  + `${met ? 'met' : 'not met'} (score ${score.toFixed(0)})`);

// Where the time goes, in Lotsplit's run of median LCP.
const byLcp = [...runs.lotsplit].sort((a, b) => lcpOf(a.report) - lcpOf(b.report));
const { report, simulations } = byLcp[(byLcp.length - 1) >> 1];
const base = new URL(hosts.lotsplit);
const short = (url) => {
  const u = new URL(url);
  return u.origin === base.origin && u.pathname.startsWith(base.pathname) ? u.pathname.slice(base.pathname.length) || '(page)' : url;
};

console.log(`\nLotsplit, where the time goes (its run of median LCP, ${lcpOf(report).toFixed(0)} ms):`);
printChains(report.audits['critical-request-chains']);
printSimulation(simulations);

function describeThrottling(s) {
  const t = s.throttling;
  return `${s.throttlingMethod}: ${t.rttMs} ms RTT, ${(t.throughputKbps / 1024).toFixed(1)} Mbit/s, CPU ${t.cpuSlowdownMultiplier}x slower`;
}

// Lighthouse's critical request chains: what the page's first paint waits
// on, request by request, with the bytes each brought.
function printChains(audit) {
  console.log('critical request chains (Lighthouse\'s audit; bytes transferred):');
  const walk = (chains, depth) => {
    for (const { request, children } of Object.values(chains || {})) {
      console.log(`  ${'  '.repeat(depth)}${short(request.url)} ${request.transferSize} B`);
      walk(children, depth + 1);
    }
  };
  walk(audit.details.chains, 0);
  const l = audit.details.longestChain;
  console.log(`  longest chain: ${l.length} requests, ${l.transferSize} B at its end`);
}

// Lighthouse's own simulations of the throttled load that give the first and
// the largest paint: each request's simulated start and end, and the bytes
// fetched before the first paint. The pessimistic graphs hold every request
// the page had started by then, the optimistic ones only those the paint
// needs.
function printSimulation(sims) {
  const fcp = sims.pessimisticFirstContentfulPaint;
  const lcp = sims.pessimisticLargestContentfulPaint;
  if (!fcp || !lcp) {
    console.log(`Lighthouse's simulations: none recorded (${Object.keys(sims).join(', ') || 'no labels'})`);
    return;
  }
  const key = (e) => `${e.url} ${e.bytes}`;
  const inFcp = new Map(fcp.filter((e) => e.kind === 'request').map((e) => [key(e), e]));
  const span = (e) => (e ? `${e.start.toFixed(0)}-${e.end.toFixed(0)}` : '-');
  console.log('Lighthouse\'s simulation, ms from navigation (pessimistic graphs):');
  console.log(`  ${'request'.padEnd(24)}${pad('bytes', 8)}  ${'priority'.padEnd(9)}${pad('first paint', 13)}${pad('largest paint', 15)}`);
  for (const e of lcp.filter((x) => x.kind === 'request')) {
    console.log(`  ${short(e.url).padEnd(24)}${pad(e.bytes, 8)}  ${String(e.priority).padEnd(9)}${pad(span(inFcp.get(key(e))), 13)}${pad(span(e), 15)}`);
  }
  const cpu = (list) => {
    const tasks = list.filter((e) => e.kind === 'cpu');
    return `${tasks.reduce((t, e) => t + e.end - e.start, 0).toFixed(0)} ms in ${tasks.length} tasks`;
  };
  console.log(`  main thread (CPU 4x slower): first paint's graph ${cpu(fcp)}, largest paint's ${cpu(lcp)}`);
  for (const kind of ['optimistic', 'pessimistic']) {
    const requests = (sims[`${kind}FirstContentfulPaint`] || []).filter((e) => e.kind === 'request');
    console.log(`  bytes before first paint (${kind}): ${requests.reduce((t, e) => t + e.bytes, 0)} B in ${requests.length} requests`);
  }
}
