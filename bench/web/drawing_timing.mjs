// The engine's drawing as WebAssembly against the same drawing built
// natively: the turning view's frame on each screen, with every pixel path
// each build has, the two programs run one after the other, round by round,
// so that a busy machine slows them alike.
//
//   node bench/web/drawing_timing.mjs NATIVE_BUILD WASM_BUILD [ROUNDS] [WIDTHxHEIGHT...]
//
// NATIVE_BUILD holds roomwalk-drawing-timing (a native build with the
// benchmarks), WASM_BUILD roomwalk-drawing-timing.js (an Emscripten build
// with -DROOMWALK_BENCH=ON, such as the tests' wasm-test/). Prints the
// medians of the rounds' medians, microseconds a frame, and each WebAssembly
// path's frame over the native portable and fastest ones.
import { execFileSync } from 'node:child_process';
import { join, resolve } from 'node:path';

const [nativeBuild, wasmBuild, roundsArg = '5', ...screensArg] = process.argv.slice(2);
if (!nativeBuild || !wasmBuild || !(Number(roundsArg) >= 1)) {
  console.error('usage: node drawing_timing.mjs NATIVE_BUILD WASM_BUILD [ROUNDS] [WIDTHxHEIGHT...]');
  process.exit(2);
}
const screens = screensArg.length ? screensArg : ['320x200', '1708x800'];
// Each run draws 11 quarter turns a path and gives their median.
const runArgs = ['11', ...screens];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// Lines of "SCREEN PATH TIME us a frame ...", into times[build][screen][path].
const times = { native: {}, wasm: {} };
const take = (build, output) => {
  for (const line of output.split('\n')) {
    const m = line.match(/^(\d+x\d+) (\S+) +([\d.]+) us a frame/);
    if (!m) continue;
    ((times[build][m[1]] ??= {})[m[2]] ??= []).push(Number(m[3]));
  }
};

const nativeProgram = join(resolve(nativeBuild), 'roomwalk-drawing-timing');
const wasmProgram = join(resolve(wasmBuild), 'roomwalk-drawing-timing.js');
for (let round = 0; round < Number(roundsArg); ++round) {
  take('native', execFileSync(nativeProgram, runArgs, { encoding: 'utf8' }));
  take('wasm', execFileSync(process.execPath, [wasmProgram, ...runArgs], { encoding: 'utf8' }));
}

for (const screen of screens) {
  const native = Object.fromEntries(Object.entries(times.native[screen]).map(([p, t]) => [p, median(t)]));
  const wasm = Object.fromEntries(Object.entries(times.wasm[screen]).map(([p, t]) => [p, median(t)]));
  const nativeFastest = Math.min(...Object.values(native));
  for (const [path, t] of Object.entries(native)) console.log(`${screen} native ${path}: ${t.toFixed(2)} us`);
  for (const [path, t] of Object.entries(wasm)) {
    console.log(`${screen} wasm ${path}: ${t.toFixed(2)} us, ${(t / native.portable).toFixed(2)}x native portable, ` +
      `${(t / nativeFastest).toFixed(2)}x native fastest`);
  }
}
