#!/usr/bin/env node
// Plays the web version in headless Chromium as a phone would: touch only, a landscape phone
// screen at device pixel ratio 3, the files served as a static host serves them. Steps: the title
// draws; Play opens the shop; a video pays 50 coins and another gives the helmet; Play starts
// level 1; a held Right button runs the hero; a second finger taps Jump while the first holds
// Right, then the first lifts and the hero stops (and, back on Left, the first lifts while the
// second still holds Jump); hiding the page pauses the game; Quit returns to the title; after a
// reload the coins and the helmet are still there; with the server gone the page starts from its
// offline copy; an upright phone is asked to turn; a browser without WebGL gets a message.
// Writes web_*.png to build/web/screenshots (or to the folder given with --shots, e.g. docs/screenshots). Prints one line per step and "N passed, N failed" at the end.
//
//   node tools/web/browser_test.mjs [--site build/web/site] [--keep-going]
//
// A step listed in PENDING needs something the game does not have yet: it runs and is reported,
// and fails the test only once it passes (so that it is then made a required step).

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const args = process.argv.slice(2);
const site = path.resolve(args.includes('--site') ? args[args.indexOf('--site') + 1] : path.join(repo, 'build/web/site'));
const shots = path.resolve(args.includes('--shots') ? args[args.indexOf('--shots') + 1] : path.join(repo, 'build/web/screenshots'));
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Steps that need something the game does not have yet (none today); see the note above.
const PENDING = {};

// A phone held sideways (CSS pixels), at device pixel ratio 3.
const VIEWPORT = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

const results = [];
function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// --- The server -------------------------------------------------------------------------------
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(here, 'serve.mjs'), '--dir', site, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /serving (http:\/\/[^/\s]+\/)/.exec(text);
      if (match) {
        clearTimeout(timer);
        resolve({ server, url: match[1] });
      }
    });
    server.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

// --- Pictures ---------------------------------------------------------------------------------
// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into { width, height, pixel(x, y) }.
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG layout');
      channels = { 2: 3, 6: 4 }[body[9]];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let p = v;
      if (filter === 1) p = v + a;
      else if (filter === 2) p = v + b;
      else if (filter === 3) p = v + ((a + b) >> 1);
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      out[y * stride + x] = p & 255;
    }
  }
  return { width, height, pixel: (x, y) => [...out.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}

// How much of a picture is drawn: distinct colours on a coarse grid, and the share not black.
function pictureStats(png) {
  const picture = decodePng(png);
  const colours = new Set();
  let lit = 0, samples = 0;
  for (let y = 0; y < picture.height; y += 16) {
    for (let x = 0; x < picture.width; x += 16) {
      const [r, g, b] = picture.pixel(x, y);
      colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
      if (r + g + b > 30) ++lit;
      ++samples;
    }
  }
  return { colours: colours.size, lit: lit / samples };
}

// --- The game ---------------------------------------------------------------------------------
async function state(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module._ashblade_state) return null;
    return JSON.parse(Module.UTF8ToString(Module._ashblade_state()));
  });
}

async function waitFor(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await state(page).catch(() => null);
    if (last && last.scene && test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}` + (last && last.scene ? ` (scene ${last.scene.name})` : ''));
}

function objectNamed(s, name) {
  return s.objects.find((o) => o.name === name && o.active);
}

function widget(s, pathEnd) {
  const found = s.widgets.filter((w) => w.path === pathEnd || w.path.endsWith('/' + pathEnd));
  if (!found.length) throw new Error(`no widget ${pathEnd} on ${s.scene.name}`);
  return found[found.length - 1].rect;
}

// The CSS pixel of the page at the centre of a logical-screen rectangle: the game draws its
// logical screen letterboxed into the canvas.
async function pagePoint(page, s, rect) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const [lw, lh] = s.screen;
  const scale = Math.min(box.w / lw, box.h / lh);
  const ox = box.x + (box.w - lw * scale) / 2;
  const oy = box.y + (box.h - lh * scale) / 2;
  return { x: ox + (rect[0] + rect[2] / 2) * scale, y: oy + (rect[1] + rect[3] / 2) * scale };
}

// Fingers on the touch screen, through the DevTools protocol: each finger has its own id, so
// several can be held and lifted in any order (an event names the finger that starts or ends).
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  async send(type, id, point) {
    const touchPoints = [{ x: point.x, y: point.y, id, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, point) {
    this.down.set(id, point);
    await this.send('touchStart', id, point);
  }
  async lift(id) {
    const point = this.down.get(id);
    this.down.delete(id);
    await this.send('touchEnd', id, point);
  }
  async tap(id, point) {
    await this.press(id, point);
    await sleep(120);
    await this.lift(id);
  }
}

async function tapWidget(page, fingers, pathEnd) {
  const s = await state(page);
  await fingers.tap(1, await pagePoint(page, s, widget(s, pathEnd)));
}

// The video overlay's Skip/Close button, placed as the game's video layout places it.
function videoButton(s) {
  const [w, h] = s.screen;
  const margin = Math.min(Math.max(h * 0.04, 8), 32);
  const height = Math.min(Math.max(h * 0.1, 36), 72);
  return [w - margin - height * 2.6, margin, height * 2.6, height];
}

// Plays a rewarded video to its end and closes it.
async function watchVideo(page, fingers, offer) {
  await tapWidget(page, fingers, offer);
  await sleep(7500);  // about a second to load, five seconds of video
  const s = await state(page);
  await fingers.tap(1, await pagePoint(page, s, videoButton(s)));
}

async function screenshot(page, name) {
  const file = path.join(shots, `web_${name}.png`);
  const png = await page.screenshot({ path: file });
  return pictureStats(png);
}

// The hero's run input as its buttons set it: 1 running right, -1 left, 0 not running. (Its
// position would also tell, but a run into a pit or a wall makes that depend on the level.)
function runInput(s) {
  const hero = objectNamed(s, 'Player');
  if (!hero) throw new Error(`no hero on ${s.scene.name}`);
  const control = hero.components.find((c) => c.type === 'PlayerControl').fields;
  return control.move ? Math.sign(control.direction) : 0;
}

// Makes the page hidden or shown again, as switching apps on a phone does.
async function setVisible(page, visible) {
  await page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { value: v ? 'visible' : 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: !v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
}

// The coin balance the level's counter shows.
function liveCoins(s) {
  for (const o of s.objects) {
    const c = o.components.find((k) => k.type === 'CoinsManager');
    if (c && o.active) return c.fields.CollectedCoins;
  }
  return undefined;
}

function heroX(s) {
  const hero = objectNamed(s, 'Player');
  if (!hero) throw new Error(`no hero on ${s.scene.name}`);
  return hero.position[0];
}

async function step(name, body) {
  const started = Date.now();
  try {
    await body();
    if (PENDING[name]) {
      results.push({ name, ok: false, note: `passes now, but is listed as pending (${PENDING[name]}): make it required` });
    } else {
      results.push({ name, ok: true });
    }
  } catch (error) {
    if (PENDING[name]) results.push({ name, ok: true, pending: true, note: `${error.message} — pending: ${PENDING[name]}` });
    else results.push({ name, ok: false, note: error.message });
  }
  const r = results[results.length - 1];
  const mark = r.pending ? 'PENDING' : r.ok ? 'ok' : 'FAILED';
  console.log(`${mark.padEnd(7)} ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)${r.note ? ': ' + r.note : ''}`);
  if (!r.ok && !args.includes('--keep-going')) throw new Error('stopping after a failed step');
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// --- The run ----------------------------------------------------------------------------------
async function main() {
  for (const f of ['index.html', 'ashblade.js', 'ashblade.wasm', 'ashblade.data', 'sw.js']) {
    if (!fs.existsSync(path.join(site, f))) throw new Error(`${path.join(site, f)} is missing: run make web`);
  }
  fs.mkdirSync(shots, { recursive: true });
  let { server, url } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ashblade-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // WebGL from the software renderer, as a machine without a graphics card has.
    '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: flags, defaultViewport: null,
    ignoreDefaultArgs: ['--disable-extensions'] });
  const errors = [];
  try {
    const page = await browser.newPage();
    await page.setViewport(VIEWPORT);
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
    });
    const cdp = await page.createCDPSession();
    const fingers = new Fingers(cdp);

    await step('the title draws', async () => {
      await page.goto(url, { waitUntil: 'load' });
      await waitFor(page, 'the title', (s) => s.scene.name === 'Title' && s.frame > 30);
      const hidden = await page.evaluate(() => document.getElementById('loading').classList.contains('hidden'));
      check(hidden, 'the loading cover is still shown');
      const picture = await screenshot(page, 'title');
      check(picture.colours > 40 && picture.lit > 0.9, `the title looks empty (${JSON.stringify(picture)})`);
    });

    await step('a tap on Play opens the shop and unlocks sound', async () => {
      await tapWidget(page, fingers, 'Play Button');
      await waitFor(page, 'the shop', (s) => s.scene.name === 'CharacterEditorForGame' && s.frame > 10);
      await sleep(500);
      await screenshot(page, 'shop');
      // The first touch unlocks sound: browsers start it suspended.
      const sound = await page.evaluate(() => window.ashbladePage.soundStates());
      check(sound.length > 0 && sound.every((st) => st === 'running'), `sound after the first touch: ${JSON.stringify(sound)}`);
    });

    let coins = 0;
    await step('videos in the shop pay 50 coins and give the helmet', async () => {
      const before = (await state(page)).settings.Coins || 0;
      await watchVideo(page, fingers, 'Coin Offer');
      let s = await waitFor(page, 'the coins of the video', (t) => (t.settings.Coins || 0) === before + 50, 5000);
      coins = s.settings.Coins;
      await sleep(300);
      await watchVideo(page, fingers, 'Helmet Offer');
      s = await waitFor(page, 'the helmet of the video', (t) => (t.settings.BuyHelmet || 0) !== 0, 5000);
      await sleep(500);
      await screenshot(page, 'shop_rewards');
    });

    await step('Play in the shop starts level 1', async () => {
      await tapWidget(page, fingers, 'Play Button');
      await waitFor(page, 'level 1', (s) => s.scene.name === 'Level1' && objectNamed(s, 'Player') && s.frame > 20, 30000);
      await sleep(1500);  // the hero lands
      await screenshot(page, 'level1');
    });

    let right = null;
    await step('a held Right button runs the hero', async () => {
      const s = await state(page);
      right = await pagePoint(page, s, widget(s, 'Buttons/Right'));
      const x0 = heroX(s);
      await fingers.press(1, right);
      await sleep(600);
      await screenshot(page, 'running');
      const now = await state(page);
      check(runInput(now) === 1, 'the hero does not run right while Right is held');
      check(heroX(now) - x0 > 1, `the hero moved ${(heroX(now) - x0).toFixed(2)} while Right was held`);
    });

    await step('two fingers: Jump tapped while Right is held, then Right lifted, stops the hero', async () => {
      const s = await state(page);
      const jump = await pagePoint(page, s, widget(s, 'Buttons/Jump'));
      if (!fingers.down.has(1)) await fingers.press(1, right);
      await fingers.press(2, jump);  // Right is still held by finger 1
      await sleep(120);
      await fingers.lift(2);
      await sleep(150);
      check(runInput(await state(page)) === 1, 'the hero stopped running when the second finger tapped Jump');
      await fingers.lift(1);
      await sleep(150);
      check(runInput(await state(page)) === 0, 'the hero still runs after the finger on Right lifted');
    });

    // The finger on the run button lifts while the second one still holds Jump.
    await step('two fingers: Left lifted while Jump is still held stops the hero', async () => {
      const s = await state(page);
      const left = await pagePoint(page, s, widget(s, 'Buttons/Left'));
      const jump = await pagePoint(page, s, widget(s, 'Buttons/Jump'));
      await fingers.press(1, left);
      await sleep(150);
      await fingers.press(2, jump);
      await sleep(150);
      const running = runInput(await state(page));
      await fingers.lift(1);  // the finger on Left lifts first
      await sleep(150);
      const afterLift = runInput(await state(page));
      await fingers.lift(2);
      await sleep(150);
      const afterBoth = runInput(await state(page));
      check(running === -1, 'the hero stopped running left when the second finger touched Jump');
      check(afterLift === 0, 'the hero still runs left after the finger on Left lifted' +
        (afterBoth === 0 ? '' : ', and after the finger on Jump lifted too'));
    });
    // Whatever the step above found, nothing may stay held for the steps below.
    for (const id of [...fingers.down.keys()]) await fingers.lift(id);

    let liveAtClose = 0;
    await step('hiding the page pauses the game', async () => {
      await setVisible(page, false);
      await waitFor(page, 'the pause', (t) => t.timeScale < 0.001, 3000);
      await setVisible(page, true);
      await sleep(300);
      const s = await state(page);
      check(s.timeScale < 0.001, 'the game runs on when the page is shown again: it should wait, paused');
      await screenshot(page, 'paused');
      liveAtClose = liveCoins(s);
    });

    // A page cannot close itself: Quit starts the game again at its title.
    await step('Quit in the pause menu returns to the title', async () => {
      await tapWidget(page, fingers, 'Quit Button');
      const s = await waitFor(page, 'the title after Quit', (t) => t.scene.name === 'Title' && t.frame > 5, 5000);
      check(s.settings.Coins === liveAtClose, `the store holds ${s.settings.Coins} coins after Quit, the level had ${liveAtClose}`);
    });

    // Closing the page quits the game: the coins picked up in the level are kept, as a quit keeps them.
    await step('a reload keeps the coins and the helmet', async () => {
      await page.reload({ waitUntil: 'load' });
      const s = await waitFor(page, 'the title after the reload', (t) => t.scene.name === 'Title' && t.frame > 10);
      check(s.settings.Coins === liveAtClose && liveAtClose >= coins,
        `coins after the reload: ${s.settings.Coins}, before it: ${liveAtClose}`);
      check((s.settings.BuyHelmet || 0) !== 0, 'the helmet is gone after the reload');
      await tapWidget(page, fingers, 'Play Button');
      await waitFor(page, 'the shop after the reload', (t) => t.scene.name === 'CharacterEditorForGame' && t.frame > 10);
      await sleep(500);
      await screenshot(page, 'shop_after_reload');
    });

    await step('without the server the page starts from its offline copy', async () => {
      await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 15000 });
      server.kill();
      server = null;
      await sleep(300);
      await page.reload({ waitUntil: 'load' });
      await waitFor(page, 'the title offline', (s) => s.scene.name === 'Title' && s.frame > 10);
    });

    await step('held upright, the phone asks to be turned', async () => {
      await page.setViewport({ ...VIEWPORT, width: VIEWPORT.height, height: VIEWPORT.width, isLandscape: false });
      await sleep(300);
      const shown = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
      await screenshot(page, 'upright');
      await page.setViewport(VIEWPORT);
      check(shown, 'no "Turn your phone" prompt on an upright phone');
    });

    await step('the page reported no errors', async () => {
      check(errors.length === 0, errors.slice(0, 5).join(' | '));
    });
    // A browser that cannot draw with WebGL gets a message instead of a black page.
    await step('without WebGL the page says why the game cannot start', async () => {
      const bare = await browser.newPage();
      await bare.setViewport(VIEWPORT);
      await bare.evaluateOnNewDocument(() => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
        };
      });
      await bare.goto(url, { waitUntil: 'load' });
      const text = await bare.evaluate(() => !document.getElementById('problem').classList.contains('hidden') &&
        document.getElementById('problem-text').textContent);
      await bare.close();
      check(text && /WebGL/.test(text), `no message about WebGL (${text})`);
    });
  } finally {
    await browser.close().catch(() => {});
    if (server) server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main()
  .catch((error) => {
    if (error.message !== 'stopping after a failed step') {
      console.log(`FAILED  ${error.message}`);
      results.push({ ok: false });
    }
  })
  .finally(() => {
    const passed = results.filter((r) => r.ok && !r.pending).length;
    const pending = results.filter((r) => r.pending).length;
    const failed = results.length - passed - pending;
    console.log(`browser: ${passed} passed, ${failed} failed, ${pending} skipped`);
    process.exitCode = failed === 0 && results.length > 0 ? 0 : 1;
  });
