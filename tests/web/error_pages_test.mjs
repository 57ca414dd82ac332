// The page's own error messages, each brought about the way a visitor's browser would: no WebGL, the
// browser's storage refused at start or when saving, no IndexedDB at all, a file of the page not served,
// a data part cut short or damaged, one picture missing from a data part. Each must put its message
// on the page (with a reload where the game cannot go on), and no error may go uncaught.
// Usage: node error_pages_test.mjs <page url> <output folder>
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  messageShown, noWebglArgs, openBrowser, runChecks, scene, waitMessage, waitScene, watchProblems,
} from './browser.mjs';

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node error_pages_test.mjs <page url> <output folder>');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const browser = await openBrowser();
const viewport = { width: 480, height: 640 };

// A fresh context per check: nothing kept from the one before. `prepare` may add init scripts and routes.
async function withPage(shot, prepare, body) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const problems = watchProblems(page);
  try {
    if (prepare) await prepare(context, page);
    await page.goto(url);
    await body(page, problems);
  } finally {
    await page.screenshot({ path: join(out, shot) }).catch(() => {});
    await context.close();
  }
}

function expectText(said, pattern, what) {
  if (!pattern.test(said)) throw new Error(`${what}: the page said "${said}"`);
}
// A message about a game that cannot go on offers to load the page again.
async function expectReloadButton(page) {
  const caption = await page.evaluate(() => {
    const button = document.querySelector('#message button');
    return button && button.getBoundingClientRect().height > 0 ? button.textContent : '';
  });
  if (caption !== 'Reload') throw new Error(`the message offers no reload (button: "${caption}")`);
}
function expectNoProblems(problems) {
  if (problems.length) throw new Error(`page errors: ${problems.join(' | ')}`);
}

// Chromium's words when a page may not use IndexedDB (a sandboxed frame, storage blocked by policy).
const refuseStorage = () => {
  IDBFactory.prototype.open = function () {
    throw new DOMException('Access to the Indexed Database API is denied in this context.', 'SecurityError');
  };
};

const failed = await runChecks('error pages', [
  ['no WebGL', async () => {
    const plain = await openBrowser(noWebglArgs);
    try {
      const page = await plain.newPage({ viewport });
      const problems = watchProblems(page);
      await page.goto(url);
      const said = await waitMessage(page);
      await page.screenshot({ path: join(out, 'no_webgl.png') });
      expectText(said, /WebGL is turned off or not supported/, 'without WebGL');
      expectText(await messageShown(page), /WebGL/, 'the message box');
      expectNoProblems(problems);
    } finally {
      await plain.close();
    }
  }],

  // The game still plays; only the progress will not outlast the page.
  ['storage refused at start', () => withPage('storage_refused.png', (context) => context.addInitScript(refuseStorage),
    async (page, problems) => {
      const said = await waitMessage(page);
      expectText(said, /refused to keep the game's progress/, 'with storage refused');
      await waitScene(page, 'Main_Screen');
      expectText(await messageShown(page), /refused to keep/, 'the message box over the title');
      expectNoProblems(problems);
    })],

  ['storage refused when saving', () => withPage('storage_refused_saving.png', null, async (page, problems) => {
    await waitScene(page, 'Main_Screen');
    if ((await page.evaluate(() => window.quillmere.messages.length)) !== 0) throw new Error('a message before the fault');
    // The database closes under the page (the browser clearing site data); hiding the page saves.
    await page.evaluate(() => {
      IDBDatabase.prototype.transaction = function () {
        throw new DOMException('The database connection is closing.', 'InvalidStateError');
      };
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    expectText(await waitMessage(page, 5000), /refused to save the game's progress/, 'a refused save');
    expectNoProblems(problems);
  })],

  // Each of the page's downloads refused by the server in turn (their names carry a content hash): the
  // program, its script, the first data part (the game cannot start) and a later one (the game started,
  // and it may not go on to a screen whose pictures never came).
  ...[['data', /\/content-1\.[0-9a-f]+\.data$/, /\(content-1\.[0-9a-f]+\.data: 404/],
      ['wasm', /\/index\.[0-9a-f]+\.wasm$/, /\(index\.[0-9a-f]+\.wasm: 404/],
      ['js', /\/index\.[0-9a-f]+\.js$/, /\(index\.[0-9a-f]+\.js: not loaded/]]
    .map(([kind, file, said]) => [`the ${kind} file not served`, () => withPage(`${kind}_missing.png`,
      (context) => context.route(file, (route) => route.fulfill({ status: 404, body: 'Not Found' })),
      async (page, problems) => {
        expectText(await waitMessage(page), /could not download the game's content/, `without the ${kind} file`);
        expectText(await messageShown(page), said, 'the message box');
        await expectReloadButton(page);
        await page.waitForTimeout(500);
        if (await scene(page)) throw new Error(`the game started without the ${kind} file`);
        // The browser logs the refused request itself; nothing may go uncaught.
        expectNoProblems(problems.filter((p) => !p.startsWith('console: Failed to load resource')));
      })]),

  // A data part that arrives with status 200 but short (a dropped connection behind a proxy), longer, or
  // whole in length with other bytes: each would show pictures missing or garbled. The first part's fault
  // stops the game before it starts; a later part's comes while the loading screen runs, which then
  // never leads on to the screen that part was for.
  ...[[1, 'cut short', /cut short: \d+ of \d+ bytes/], [1, 'damaged', /damaged/],
      [2, 'cut short', /cut short: \d+ of \d+ bytes/], [3, 'damaged', /damaged/],
      [3, 'too long', /damaged: \d+ bytes arrived instead of \d+/]]
    .map(([part, how, said]) => [`data part ${part} ${how}`, () => withPage(`data_${part}_${how.replace(' ', '_')}.png`,
      (context) => context.route(new RegExp(`/content-${part}\\.[0-9a-f]+\\.data$`), async (route) => {
        const response = await route.fetch();
        const body = await response.body();
        const changed = how === 'cut short' ? body.subarray(0, body.length - 4096)
          : how === 'too long' ? Buffer.concat([body, Buffer.alloc(4096)])
          : (() => { const copy = Buffer.from(body); copy[copy.length >> 1] ^= 0xff; return copy; })();
        await route.fulfill({ status: 200, body: changed, headers: { 'Content-Type': 'application/octet-stream' } });
      }),
      async (page, problems) => {
        expectText(await waitMessage(page), said, `with data part ${part} ${how}`);
        expectText(await messageShown(page), new RegExp(`could not download the game's content \\(content-${part}\\.`),
                   'the message box');
        await expectReloadButton(page);
        if (part === 1) {
          await page.waitForTimeout(500);
          if (await scene(page)) throw new Error(`the game started with data part 1 ${how}`);
        } else {
          await page.waitForTimeout(part === 2 ? 4000 : 500);
          const shown = await scene(page);
          if (shown !== 'LoadingScreen' && !(part === 3 && shown === 'Main_Screen')) {
            throw new Error(`with data part ${part} ${how} the game went on to ${shown}`);
          }
        }
        expectNoProblems(problems);
      })]),

  // A browser without IndexedDB at all: the game runs, and the page says the progress will not be saved.
  ['no IndexedDB', () => withPage('no_indexeddb.png',
    (context) => context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
    }),
    async (page, problems) => {
      expectText(await waitMessage(page), /no storage for web pages \(IndexedDB\).*will not be saved/,
                 'without IndexedDB');
      await waitScene(page, 'Main_Screen');
      // It plays on: the notice put away, the poster closed, the play button leads on to the salon.
      await page.click('#message button');
      const at = (x, y) => [x * viewport.width / 768, (1024 - y) * viewport.height / 1024];
      await page.waitForTimeout(1200);
      await page.mouse.click(...at(651, 818));
      await page.waitForTimeout(1300);
      await page.mouse.click(...at(563, 517));
      await waitScene(page, 'Level_screen');
      expectNoProblems(problems);
    })],

  // A data part built without one picture: the page's own list of each part's files names it. The first
  // part's stops the start; the second's keeps the loading screen from leading on to the title.
  ...[['quarn_loading_bg.png', null], ['Main_bg.png', 'LoadingScreen']]
    .map(([picture, stays]) => [`${picture} missing from its data part`, () => withPage(`missing_${picture}.png`,
      (context) => context.route((address) => new URL(address).pathname === new URL(url).pathname, async (route) => {
        const response = await route.fetch();
        const body = await response.text();
        const entry = new RegExp(`\\["/assets/${picture.replace('.', '\\.')}", \\d+, \\d+\\],? ?`);
        if (!entry.test(body)) throw new Error(`the page lists no /assets/${picture}`);
        await route.fulfill({ response, body: body.replace(entry, '') });
      }),
      async (page, problems) => {
        const said = await waitMessage(page);
        expectText(said, new RegExp(`content is incomplete \\(missing: ${picture.replace('.', '\\.')}\\)`),
                   `with ${picture} missing`);
        await expectReloadButton(page);
        await page.waitForTimeout(stays ? 4000 : 500);
        const shown = await scene(page);
        if (stays ? shown !== stays : shown) throw new Error(`with ${picture} missing the game showed ${shown}`);
        expectNoProblems(problems);
      })]),
]);

await browser.close();
process.exit(failed ? 1 : 0);
