// Lighthouse from npm (the lockfile's version) on Debian's Chromium, run as
// its command line runs it, each run in a Chromium of its own with a fresh
// profile: a first visit. Its default emulation is a phone's (simulated
// slow 4G, CPU 4x slower), which the performance figures keep.
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as ChromeLauncher from 'chrome-launcher';
import lighthouseRun from 'lighthouse';
import * as Lantern from 'lighthouse/core/lib/lantern/lantern.js';
import { CHROMIUM_FLAGS } from './engines.js';

// A request's or a task's place in one of Lighthouse's simulations of the
// throttled load (ms from its start).
function simulated(node, timing) {
  const at = { start: timing.startTime, end: timing.endTime };
  if (node.type === 'network') {
    const r = node.request;
    return {
      kind: 'request',
      url: r.url,
      bytes: r.transferSize,
      type: r.resourceType,
      priority: r.priority,
      ...at,
    };
  }
  return { kind: 'cpu', ...at };
}

// Runs Lighthouse on a URL for the categories given; resolves to
// { report, simulations }: the report (Lighthouse's JSON result), and the
// timings of each simulation it ran for its metrics, by label (e.g.
// optimisticFirstContentfulPaint, pessimisticLargestContentfulPaint), each
// a list of its requests and main-thread tasks.
export async function lighthouse(url, { categories }) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'lotsplit-lighthouse-profile-'));
  const flags = [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await ChromeLauncher.launch({
    chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
    chromeFlags: flags,
    logLevel: 'silent',
  });
  try {
    Lantern.Simulation.Simulator.allNodeTimings.clear();
    const result = await lighthouseRun(url, {
      port: chrome.port,
      onlyCategories: categories,
      output: 'json',
      logLevel: 'error',
      maxWaitForLoad: 30_000,
    });
    if (!result || !result.lhr) throw new Error(`lighthouse gave no result for ${url}`);
    if (result.lhr.runtimeError)
      throw new Error(
        `lighthouse: ${result.lhr.runtimeError.code} ${result.lhr.runtimeError.message}`,
      );
    const simulations = {};
    for (const [label, timings] of Lantern.Simulation.Simulator.allNodeTimings) {
      simulations[label] = [...timings]
        .map(([node, timing]) => simulated(node, timing))
        .sort((a, b) => a.start - b.start);
    }
    return { report: result.lhr, simulations };
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}
