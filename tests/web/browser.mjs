// What the browser tests share: Debian's Chromium found and started headless with software WebGL, the
// page's uncaught errors collected, and waits on the scene the game shows.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
  }
}

const quiet = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
// Chromium's sandbox cannot run as root; anyone else keeps it.
const sandbox = { chromiumSandbox: process.getuid() !== 0 };
export const webglArgs = [...quiet, '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
export const noWebglArgs = [...quiet, '--disable-webgl', '--disable-3d-apis'];

// A browser with a profile of its own (IndexedDB lasts over reloads, not over runs); close() removes it.
export async function openProfile(options) {
  const profile = mkdtempSync(join(tmpdir(), 'quillmere-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args: webglArgs, ...sandbox, ...options,
  });
  return {
    context,
    page: context.pages()[0] ?? await context.newPage(),
    close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); },
  };
}

export async function openBrowser(args = webglArgs) {
  return chromium.launch({ executablePath: findChromium(), headless: true, args, ...sandbox });
}

// Uncaught exceptions and console errors of a page, as they come.
export function watchProblems(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('crash', () => problems.push('the page crashed'));
  return problems;
}

export const scene = (page) => page.evaluate(() => window.Module && Module.sceneName).catch(() => '?');
export async function waitScene(page, name, timeout = 15000) {
  await page.waitForFunction((n) => window.Module && Module.sceneName === n, name, { timeout });
}
export async function waitMessage(page, timeout = 15000) {
  await page.waitForFunction(() => window.quillmere && window.quillmere.messages.length > 0, null, { timeout });
  return page.evaluate(() => window.quillmere.messages.join(' | '));
}
// What a visitor reads: the message box must be on screen, not only recorded.
export const messageShown = (page) => page.evaluate(() => {
  const box = document.getElementById('message');
  return getComputedStyle(box).display !== 'none' && box.getBoundingClientRect().height > 0 ? box.textContent : '';
});

// Runs the named checks in turn; each failure is reported and the others still run.
export async function runChecks(title, checks) {
  let failed = 0;
  for (const [name, check] of checks) {
    try {
      await check();
      console.log(`${title}: ${name}: ok`);
    } catch (e) {
      failed += 1;
      console.error(`${title}: ${name}: FAILED: ${e.message}`);
    }
  }
  return failed;
}
