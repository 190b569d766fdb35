// What the browser tests share: the installed headless Chromium, a static
// server of the site, and failing with one line.
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync } from 'node:fs';
import { join, resolve } from 'node:path';

const BrowserPaths = ['/usr/bin/chromium-headless-shell', '/usr/lib/chromium/chromium-headless-shell'];

// A test's arguments: the case, then --site, --roomwalk and --work (made
// absolute) and any other --NAME VALUE pairs.
export function testOptions(testName) {
  const [testCase, ...rest] = process.argv.slice(2);
  const named = {};
  for (let i = 0; i < rest.length; i += 2) named[rest[i].replace(/^--/, '')] = rest[i + 1];
  for (const need of ['site', 'roomwalk', 'work']) {
    if (!named[need]) throw new Error(`${testName}: --${need} is missing`);
    named[need] = resolve(named[need]);
  }
  return { testCase, ...named };
}

export function fail(message) {
  console.error('FAILED: ' + message);
  process.exit(1);
}

// A static server of its own on a free port, bound to the loopback address,
// stopped however the test ends (a failure ends it with process.exit).
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    process.on('exit', () => server.kill());
    let seen = '';
    // Its log of every request goes to stderr: read, or the pipe fills and
    // the server stops answering after a few hundred requests.
    server.stderr.on('data', () => {});
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) resolve({ server, base: `http://127.0.0.1:${port[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the file server ended (${code}): ${seen}`)));
  });
}

// Prints "skipped: ..." and exits 0 only when no browser is installed.
export async function openBrowser() {
  const path = BrowserPaths.find((p) => existsSync(p));
  if (!path) {
    console.log('skipped: no chromium-headless-shell installed (scripts/setup.sh installs it)');
    process.exit(0);
  }
  const { default: puppeteer } = await import('puppeteer-core');
  // No GPU, but WebGL2 all the same, drawn by the CPU (SwiftShader), so that
  // the page's WebGL2 picture is tested too.
  const args = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: path, headless: true, args });
  process.on('exit', () => browser.process()?.kill('SIGKILL'));
  return browser;
}

// Runs the case the arguments name, one of `cases`, against a copy of the
// site of its own (prepare(o) may add files to it), served and opened in the
// browser: case(o, browser, base).
export async function runCase(testName, cases, prepare = () => {}) {
  const o = testOptions(testName);
  if (!cases[o.testCase]) fail(`unknown case '${o.testCase}'`);
  mkdirSync(o.work, { recursive: true });
  const site = mkdtempSync(join(o.work, 'site-'));
  cpSync(o.site, site, { recursive: true });
  o.site = site;
  prepare(o);
  const browser = await openBrowser();
  const { server, base } = await serve(o.site);
  try {
    await cases[o.testCase](o, browser, base);
  } finally {
    await browser.close();
    server.kill();
  }
}

// The editor page at url in a new tab of 1024x768, once its window.roomwalkEditor
// is there, with the page's errors as they come.
export async function openEditor(browser, url) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.roomwalkEditor !== undefined, { timeout: 30000 });
  } catch (error) {
    fail(`the editor did not open at ${url.slice(0, 80)}: ${problems.join('; ') || error.message}`);
  }
  return { page, problems };
}
