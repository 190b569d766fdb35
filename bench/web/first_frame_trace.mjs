// Where a played page's first frame goes, in headless Chromium: each load
// in a fresh tab with the cache off, under the browser's performance trace,
// and for each its resource timings, the page's marks and the main thread's
// work before the first frame, from navigation start (medians over the loads).
//
//   node bench/web/first_frame_trace.mjs SITE[?PARAMETERS][,SITE...] [LOADS] [TRACE.json]
//
// Given several sites, the loads take them in turn. TRACE.json, if given,
// keeps the last load's trace (chrome://tracing or Perfetto read it).
// It uses the browser tests' puppeteer-core (npm ci --prefix tests/web).
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { openBrowser, serve } from '../../tests/web/browser.mjs';

const [sitesArg, loadsArg = '5', keepTrace] = process.argv.slice(2);
if (!sitesArg) {
  console.error('usage: node first_frame_trace.mjs SITE[,SITE...] [LOADS] [TRACE.json]');
  process.exit(2);
}
const sites = sitesArg.split(',').map((site) => {
  const [dir, parameters = ''] = site.split('?');
  return { dir: resolve(dir), parameters };
});
const loads = Number(loadsArg);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const Categories = ['devtools.timeline', 'v8', 'v8.wasm', 'disabled-by-default-v8.compile', 'blink.user_timing',
  'loading', 'disabled-by-default-devtools.timeline'];
// The main thread's events worth naming, summed by name over the time before the first frame.
const Named = new Set(['ParseHTML', 'EvaluateScript', 'v8.compile', 'v8.compileModule', 'v8.evaluateModule',
  'FunctionCall', 'UpdateLayoutTree', 'Layout', 'Paint', 'PrePaint', 'Layerize', 'Commit', 'wasm.CompileLazy',
  'v8.wasm.compileLazy', 'V8.GC_SCAVENGER', 'MinorGC', 'MajorGC', 'v8.run', 'RunMicrotasks', 'TimerFire',
  'FireAnimationFrame', 'ResourceReceivedData', 'ParseAuthorStyleSheet', 'ScheduleStyleRecalculation',
  'v8.parseOnBackground', 'v8.produceCache', 'wasm.SyncCompile', 'wasm.StartStreamingCompilation',
  'wasm.ProcessFunctionBody', 'wasm.FinishStreamingCompilation', 'wasm.InstantiateModule', 'wasm.ExecuteJSToWasm',
  'wasm.CompileTopTier', 'wasm.CompileLiftoff', 'HitTest', 'ParseScriptOnBackground']);

async function traceLoad(browser, base, parameters) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.setViewport({ width: 1280, height: 760 });
  await page.tracing.start({ categories: Categories });
  await page.goto(base + (parameters ? '?' + parameters : ''));
  await page.waitForFunction(() => window.roomwalkFirstFrameMs !== undefined, { timeout: 30000, polling: 10 });
  const timing = await page.evaluate(() => ({
    first: window.roomwalkFirstFrameMs,
    marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
    resources: performance.getEntriesByType('resource').map((r) => ({
      name: r.name.split('/').slice(3).join('/'), start: r.startTime, fetch: r.fetchStart, end: r.responseEnd })),
    domInteractive: performance.getEntriesByType('navigation')[0].domInteractive,
    domContentLoaded: performance.getEntriesByType('navigation')[0].domContentLoadedEventStart,
  }));
  const trace = await page.tracing.stop();
  await page.close();
  return { timing, trace: JSON.parse(Buffer.from(trace).toString()) };
}

// The main thread's events before the first frame: [{name, start, dur}] in
// ms from navigation start, and the thread's name.
function mainThreadEvents(trace, firstMs) {
  const events = trace.traceEvents;
  const nav = events.find((e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame)
    || events.find((e) => e.name === 'navigationStart');
  const main = events.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain' && e.pid === nav.pid);
  const out = [];
  for (const e of events) {
    if (e.pid !== nav.pid || e.tid !== main.tid || e.ph !== 'X' || !Named.has(e.name)) continue;
    const start = (e.ts - nav.ts) / 1000;
    if (start < 0 || start > firstMs) continue;
    out.push({ name: e.name, start, dur: (e.dur || 0) / 1000, url: e.args?.data?.url?.split('/').pop() });
  }
  // Work off the main thread that the first frame may wait for: the module's compiling.
  const wasm = events.filter((e) => e.pid === nav.pid && e.ph === 'X' && /wasm/i.test(e.name) && e.tid !== main.tid)
    .map((e) => ({ name: e.name, start: (e.ts - nav.ts) / 1000, dur: (e.dur || 0) / 1000 }))
    .filter((e) => e.start >= 0 && e.start < firstMs);
  return { main: out, off: wasm };
}

const browser = await openBrowser();
const served = [];
try {
  for (const site of sites) served.push({ ...site, ...(await serve(site.dir)) });
  const results = served.map(() => []);
  let last = null;
  for (let i = 0; i < loads; ++i) {
    for (const [k, { base, parameters }] of served.entries()) {
      const load = await traceLoad(browser, base, parameters);
      last = load.trace;
      results[k].push({ timing: load.timing, events: mainThreadEvents(load.trace, load.timing.first) });
    }
  }
  if (keepTrace) writeFileSync(keepTrace, JSON.stringify(last));
  for (const [k, { dir, parameters }] of served.entries()) {
    const r = results[k];
    console.log(`${dir}${parameters ? '?' + parameters : ''}: first frame median ` +
      `${median(r.map((x) => x.timing.first)).toFixed(1)} ms (${r.map((x) => x.timing.first.toFixed(0)).join(' ')}); ` +
      `DOM interactive ${median(r.map((x) => x.timing.domInteractive)).toFixed(1)}, DOMContentLoaded ` +
      `${median(r.map((x) => x.timing.domContentLoaded)).toFixed(1)}`);
    const names = [...new Set(r.flatMap((x) => x.timing.resources.map((res) => res.name)))];
    for (const name of names) {
      const of = r.map((x) => x.timing.resources.find((res) => res.name === name)).filter(Boolean);
      console.log(`  ${name.padEnd(34)} asked ${median(of.map((x) => x.start)).toFixed(1).padStart(6)}  ` +
        `arrived ${median(of.map((x) => x.end)).toFixed(1).padStart(6)} ms`);
    }
    const marks = [...new Set(r.flatMap((x) => x.timing.marks.map(([n]) => n)))];
    for (const mark of marks) {
      const at = r.map((x) => x.timing.marks.find(([n]) => n === mark)).filter(Boolean).map(([, t]) => t);
      console.log(`  mark ${mark.padEnd(29)} at ${median(at).toFixed(1).padStart(6)} ms`);
    }
    // Summed durations by event name (outermost events only would double
    // nothing; nested ones are summed on their own line).
    const totals = new Map();
    for (const x of r) {
      const sums = new Map();
      for (const e of x.events.main) sums.set(e.name, (sums.get(e.name) || 0) + e.dur);
      for (const [name, ms] of sums) totals.set(name, [...(totals.get(name) || []), ms]);
    }
    for (const [name, values] of [...totals].sort((a, b) => median(b[1]) - median(a[1]))) {
      console.log(`  main thread ${name.padEnd(30)} ${median(values).toFixed(2).padStart(6)} ms`);
    }
    // The last load's main thread in order, the longer events only.
    const lastLoad = r[r.length - 1];
    console.log('  last load, main thread events of 0.5 ms or more:');
    for (const e of lastLoad.events.main.filter((ev) => ev.dur >= 0.5).sort((a, b) => a.start - b.start)) {
      console.log(`    ${e.start.toFixed(1).padStart(6)} +${e.dur.toFixed(1).padStart(5)} ${e.name} ${e.url || ''}`);
    }
    const offNames = new Map();
    for (const e of lastLoad.events.off) {
      const o = offNames.get(e.name) || { n: 0, ms: 0, first: e.start, last: e.start + e.dur };
      o.n += 1; o.ms += e.dur; o.first = Math.min(o.first, e.start); o.last = Math.max(o.last, e.start + e.dur);
      offNames.set(e.name, o);
    }
    for (const [name, o] of offNames) {
      console.log(`    off the main thread: ${name} x${o.n}, ${o.ms.toFixed(1)} ms, ${o.first.toFixed(1)} to ${o.last.toFixed(1)}`);
    }
  }
} finally {
  await browser.close();
  for (const { server } of served) server.kill();
}
