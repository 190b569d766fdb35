// The editor keeps the work in progress against what would take it: links
// that inflate to gigabytes or hold far too many walls or no level at all, a
// file too large to be a level, a browser storage that is full, a second
// tab, and a good link that would replace other work. Each ends with the work
// still there and a line on the page that says what happened.
//
//   node work_kept_test.mjs CASE --site DIR --roomwalk BIN --work DIR
//
// CASE is one of: links, files, storage, player.
import { deflateSync } from 'node:zlib';
import { fail, runCase, openEditor } from './browser.mjs';

const Work = `roomwalk-level 1
title The work
start 128 128 1 0
room 0 128 1 2
wall 0 0 0 1
wall 256 0 0 1
wall 256 256 0 1
wall 0 256 0 1
`;

const Other = Work.replace('title The work', 'title Other work').replace('wall 256 256 0 1', 'wall 300 300 0 1');

function linkData(bytes) {
  return deflateSync(bytes).toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function wallsText(count) {
  return 'roomwalk-level 1\nstart 1 1 1 0\nroom 0 96 1 1\n' + 'wall 1 1 0 1\n'.repeat(count);
}

const text = (page) => page.evaluate(() => window.roomwalkEditor.text());
const load = (page, t) => page.evaluate((t) => window.roomwalkEditor.load(t), t);
const noteOf = (page) => page.evaluate(() => {
  const note = document.getElementById('work-note');
  return note && !note.hidden ? note.textContent : '';
});

// The editor's text for a level text: what it shows once that is opened.
async function shownAs(page, levelText) {
  const before = await text(page);
  await load(page, levelText);
  const shown = await text(page);
  await load(page, before);
  return shown;
}

async function expectKept(page, problems, work, what, said) {
  const got = await text(page);
  if (got !== work) fail(`${what}: the work became\n${got.slice(0, 300)}`);
  const note = await noteOf(page);
  if (!note.includes(said)) fail(`${what}: the page says '${note}', not '${said}'`);
  if (problems.length) fail(`${what}: ${problems.join('; ')}`);
}

async function links(o, browser, base) {
  const { page: first } = await openEditor(browser, base + 'edit.html');
  await load(first, Work);
  const work = await text(first);
  await first.close();
  const hostile = [
    ['a link that inflates to 50 MB of newlines', linkData(Buffer.alloc(50 << 20, '\n')), 'larger than 1 MiB'],
    ['a link of 140,000 walls', linkData(Buffer.from(wallsText(140000))), 'larger than 1 MiB'],
    ['a link of 70,000 walls', linkData(Buffer.from(wallsText(70000))), '70000 walls, and a level holds at most 256'],
    ['a link of "hello"', linkData(Buffer.from('hello')), 'holds no level file'],
    ['a link that is not deflated', 'AAAA', 'it is not deflated text'],
  ];
  for (const [what, data, said] of hostile) {
    const { page, problems } = await openEditor(browser, base + 'edit.html#level=' + data);
    await expectKept(page, problems, work, what, said);
    await page.close();
  }

  // A good link of other work asks first; declined, nothing changes.
  const other = linkData(Buffer.from(Other));
  let asked = 0;
  const declining = await browser.newPage();
  declining.on('dialog', (dialog) => { asked++; dialog.dismiss(); });
  await declining.goto(base + 'edit.html#level=' + other);
  await declining.waitForFunction(() => window.roomwalkEditor !== undefined, { timeout: 30000 });
  if (asked !== 1) fail(`a link over other work asked ${asked} times`);
  await expectKept(declining, [], work, 'a declined link', 'work in progress is kept');
  await declining.close();

  // Accepted, the work is one Undo away, also after a reload.
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  page.on('dialog', (dialog) => { asked++; dialog.accept(); });
  const otherShown = await shownAs(page, Other);
  await page.evaluate((d) => { location.hash = '#level=' + d; }, other);
  await page.waitForFunction((t) => window.roomwalkEditor.text() === t, { timeout: 30000 }, otherShown);
  if (asked !== 2) fail('an accepted link was not asked about');
  if (!(await noteOf(page)).includes('Undo brings it back')) fail(`the replacing link says '${await noteOf(page)}'`);
  await page.reload();
  await page.waitForFunction(() => window.roomwalkEditor !== undefined, { timeout: 30000 });
  if ((await text(page)) !== otherShown) fail('the linked level did not come back after a reload');
  await page.click('[data-action="undo"]');
  if ((await text(page)) !== work) fail(`after a reload, Undo gives\n${await text(page)}`);
  if (problems.length) fail(problems.join('; '));
  console.log(`links: ${hostile.length} hostile links refused with the work kept; a good one asked about, then one Undo away across a reload`);
}

async function files(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await load(page, Work);
  const work = await text(page);
  const drop = (name, size, fill) => page.evaluate((name, size, fill) => {
    const data = new DataTransfer();
    data.items.add(new File([fill.repeat(size)], name));
    document.getElementById('plan').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  }, name, size, fill);
  await drop('big.level', 2 << 20, '\n');
  await page.waitForFunction(() => document.getElementById('work-note')?.hidden === false, { timeout: 30000 });
  await expectKept(page, problems, work, 'a 2 MB drop', 'The file big.level is not opened: it is larger than the 1 MiB');
  await drop('nul.level', 4096, '\0');
  await page.waitForFunction(() => document.getElementById('work-note')?.textContent.includes('nul.level'), { timeout: 30000 });
  await expectKept(page, problems, work, 'a drop of NUL bytes', 'holds no level file');
  // Two title lines and CR line ends: read, with the line that was left out named.
  await load(page, 'roomwalk-level 1\rtitle One\rtitle Two\rstart 1 1 1 0\r');
  const leftOut = await page.$eval('#left-out', (e) => (e.hidden ? '' : e.textContent));
  if (!leftOut.includes("line 3 'title Two'")) fail(`two titles leave out '${leftOut}'`);
  if (!(await text(page)).includes('title One')) fail(`CR line ends read as\n${await text(page)}`);
  // A good file dropped over the work, and New: each replaces it, and
  // Undo brings it back, also after a reload.
  const replacing = [
    ['a dropped file', () => drop('other.level', 1, Other), 'The file other.level replaced the work'],
    ['New', () => page.click('[data-action="new"]'), 'The new level replaced the work'],
  ];
  for (const [what, act, said] of replacing) {
    await load(page, Work);
    await act();
    await page.waitForFunction((t) => window.roomwalkEditor.text() !== t, { timeout: 30000 }, work);
    if (!(await noteOf(page)).includes(said)) fail(`${what} over the work says '${await noteOf(page)}', not '${said}'`);
    await page.reload();
    await page.waitForFunction(() => window.roomwalkEditor !== undefined, { timeout: 30000 });
    await page.click('[data-action="undo"]');
    if ((await text(page)) !== work) fail(`after ${what} and a reload, Undo gives\n${await text(page)}`);
  }
  if (problems.length) fail(problems.join('; '));
  console.log('files: a 2 MB drop and a drop of NUL bytes refused with the work kept; a second title line named; ' +
    'the work that a dropped file or New replaced one Undo away across a reload');
}

async function storage(o, browser, base) {
  const { page: one, problems } = await openEditor(browser, base + 'edit.html');
  await load(one, Work);
  const work = await text(one);
  // A full storage: the change is made, and the page says it is not kept.
  await one.evaluate(() => {
    Storage.prototype.setItem = function full() { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  });
  const otherShown = await shownAs(one, Other);
  await load(one, Other);
  if ((await text(one)) !== otherShown) fail('a change in a full storage was lost');
  if (!(await noteOf(one)).includes('The work is not kept in this browser')) fail(`full storage says '${await noteOf(one)}'`);
  await one.close();

  // Two tabs: each takes in what the other stored, Undo a step away.
  const { page: a } = await openEditor(browser, base + 'edit.html');
  const { page: b } = await openEditor(browser, base + 'edit.html');
  if ((await text(b)) !== work) fail('the second tab does not start with the stored work');
  await load(a, Other);
  await b.waitForFunction((t) => window.roomwalkEditor.text() === t, { timeout: 30000 }, otherShown);
  if (!(await noteOf(b)).includes('changed in another tab')) fail(`the second tab says '${await noteOf(b)}'`);
  await b.click('[data-action="undo"]');
  await a.waitForFunction((t) => window.roomwalkEditor.text() === t, { timeout: 30000 }, work);
  if (!(await noteOf(a)).includes('changed in another tab')) fail(`the first tab says '${await noteOf(a)}'`);
  const stored = await a.evaluate(() => localStorage.getItem('roomwalk-editor-level'));
  if (stored !== work) fail(`the storage holds\n${stored}`);
  if (problems.length) fail(problems.join('; '));
  console.log('storage: a full storage said on the page; two tabs follow each other instead of overwriting');
}

// The player page: a bomb ends in one plain line, and so does a title that
// holds a NUL byte or an escape.
async function player(o, browser, base) {
  const cases = [
    ['a link that inflates to 200 MB of newlines', linkData(Buffer.alloc(200 << 20, '\n')), 1,
      "the address's #level= holds no level (it is larger than 1 MiB)"],
    ['a title with a NUL byte', linkData(Buffer.from(Work.replace('title The work', 'title a\0b\x1b[31m'))), 1,
      'shared/a_b_[31m:2: a NUL byte; a level file is text'],
    ['a title with an escape', linkData(Buffer.from(Work.replace('title The work', 'title red\x1b[31m'))), 1,
      'shared/red_[31m:2: byte 0x1B is not printable ASCII'],
  ];
  for (const [what, data, code, said] of cases) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(base + 'index.html?frames=2#level=' + data);
    await page.waitForFunction(() => window.roomwalkDone === true, { timeout: 60000 });
    const [exit, errors] = await page.evaluate(() => [window.roomwalkExitCode, document.getElementById('errors').textContent]);
    if (exit !== code || !errors.includes(said)) fail(`${what}: exit ${exit}, the page says '${errors}'`);
    if (problems.length) fail(`${what}: ${problems.join('; ')}`);
    await page.close();
  }
  console.log(`player: ${cases.length} hostile links each end in one plain line`);
}

await runCase('work_kept_test.mjs', { links, files, storage, player });
