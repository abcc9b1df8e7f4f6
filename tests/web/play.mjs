// End-to-end in a real browser: the web build served on loopback, Chromium in a
// phone-sized touch viewport (800 x 480 points at twice the pixels), driven by taps.
// A fresh profile shows the daily bonus; OK, play, the bet limit, one whole hand by
// taps, statistics (closed by the back gesture), a reload with the chips kept, and
// a start with the network gone (the offline worker), also right after the first visit.
//   node tests/web/play.mjs SITE_DIR MODULES_DIR [SHOTS_DIR]
import { mkdtempSync, mkdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { device, launch, serve } from "./browser.mjs";

const [siteArg, modulesArg, shotsArg] = process.argv.slice(2);
if (!siteArg || !modulesArg) {
  console.error("usage: node play.mjs SITE_DIR MODULES_DIR [SHOTS_DIR]");
  process.exit(2);
}
const shots = shotsArg || mkdtempSync(join(tmpdir(), "quorvel-web-e2e."));
mkdirSync(shots, { recursive: true });

const started = Date.now();
const log = (text) => console.log(`web-e2e ${((Date.now() - started) / 1000).toFixed(1)}s: ${text}`);
let page, browser, server;
let step = "start";
async function fail(text) {
  console.error(`web-e2e: FAIL at ${step}: ${text} (screens in ${shots})`);
  if (page) await page.screenshot({ path: join(shots, "failed.png") }).catch(() => {});
  writeFileSync(join(shots, "console.txt"), messages.join("\n") + "\n");
  await cleanUp();
  process.exit(1);
}
async function cleanUp() {
  if (browser) await browser.close();
  if (server) await server.stop();
}
// The game's clock runs this many times as fast; waits for it shrink alike.
const timeScale = Number(process.env.E2E_TIME_SCALE || 4);
const sleep = (s) => new Promise((r) => setTimeout(r, (s * 1000) / timeScale));

// --- the server and the browser ------------------------------------------------------
server = await serve(siteArg);
const address = server.address;
browser = await launch(modulesArg);
page = await browser.newPage();
const messages = [];
page.on("console", (m) => messages.push(m.text()));
page.on("pageerror", (e) => messages.push("page error: " + e.message));
await page.emulate(device(800, 480));

async function open(what) {
  step = what;
  await page.goto(`${address}?timescale=${timeScale}&state=1`, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.quorvelFirstFrame, { timeout: 60000 })
    .catch(() => fail("no first frame within 60 s:\n" + messages.join("\n")));
}

// --- what the screen shows -----------------------------------------------------------
// Design points (800 x 480, bottom-left origin) are page points here; the frame has
// twice as many pixels. Pictures come from the running game's own pack.
await page.evaluateOnNewDocument(() => {
  window.quorvelTest = {
    pictures: {},
    async picture(path) {
      if (this.pictures[path]) return this.pictures[path];
      const bytes = Module.FS.readFile(`/assets/${Module.tier}/${path}`);
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      return (this.pictures[path] = { width: bitmap.width, height: bitmap.height, data });
    },
    async pixelOf(path, fx, fy) {
      const p = await this.picture(path);
      const x = Math.min(p.width - 1, Math.floor(fx * p.width));
      const y = Math.min(p.height - 1, Math.floor(fy * p.height));
      const i = (y * p.width + x) * 4;
      return [p.data[i], p.data[i + 1], p.data[i + 2], p.data[i + 3]];
    },
    async screen(base64) {
      const bitmap = await createImageBitmap(
        new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      this.shot = { width: bitmap.width, height: bitmap.height,
                    data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    },
    screenPixel(x, y) {
      const s = this.shot;
      const px = Math.min(s.width - 1, Math.max(0, Math.floor(x * s.width / 800)));
      const py = Math.min(s.height - 1, Math.max(0, Math.floor((480 - y) * s.height / 480)));
      const i = (py * s.width + px) * 4;
      return [s.data[i], s.data[i + 1], s.data[i + 2]];
    },
  };
});

// A new look at the screen; sees() reads from the last one.
async function look() {
  const base64 = await page.screenshot({ encoding: "base64", optimizeForSpeed: true });
  await page.evaluate((b) => quorvelTest.screen(b), base64);
}
const close = (a, b, t = 24) => a.slice(0, 3).every((v, i) => Math.abs(v - b[i]) <= t);
let lastSeen = "";
// The screen shows the picture centred at the design point (x, y): at each given point
// (fractions of its size; the centre by default) it has the picture's colour there.
async function sees(x, y, picture, ...fractions) {
  if (fractions.length === 0) fractions = [0.5, 0.5];
  const result = await page.evaluate(async (x, y, picture, fractions) => {
    const p = await quorvelTest.picture(picture);
    const scale = { small: 1, medium: 1.6, large: 2.25 }[Module.tier];
    const w = p.width / scale, h = p.height / scale;
    for (let i = 0; i + 1 < fractions.length; i += 2) {
      const [fx, fy] = [fractions[i], fractions[i + 1]];
      const got = quorvelTest.screenPixel(x + (fx - 0.5) * w, y + (0.5 - fy) * h);
      const want = await quorvelTest.pixelOf(picture, fx, fy);
      if (!got.slice(0, 3).every((v, k) => Math.abs(v - want[k]) <= 24))
        return { ok: false, got, want };
    }
    return { ok: true };
  }, x, y, picture, fractions);
  if (!result.ok) lastSeen = `the screen shows ${result.got}, expected ${result.want.slice(0, 3)}`;
  return result.ok;
}
async function expect(name, x, y, picture, ...fractions) {
  step = name;
  const deadline = Date.now() + 15000;
  for (;;) {
    await look();
    if (await sees(x, y, picture, ...fractions)) return;
    if (Date.now() > deadline) await fail(`near (${x}, ${y}): ${lastSeen} of ${picture}`);
    await sleep(0.1);
  }
}
// The title picture on the title strip at the top centre, told apart where the two differ.
async function expectTitle(name, picture) {
  const strip = "public/scenetitle-background.png";
  const point = await page.evaluate(async (picture, strip) => {
    for (const fy of [0.5, 0.4, 0.6, 0.3, 0.7])
      for (const fx of [0.5, 0.45, 0.55, 0.4, 0.6, 0.35, 0.65, 0.3, 0.7, 0.25, 0.75, 0.2, 0.8]) {
        const p = await quorvelTest.pixelOf(picture, fx, fy);
        const q = await quorvelTest.pixelOf(strip, fx, fy);
        if (p[3] === 255 && !p.slice(0, 3).every((v, k) => Math.abs(v - q[k]) <= 60)) return [fx, fy];
      }
    return null;
  }, picture, strip);
  if (!point) await fail(`no telling point in ${picture}`);
  const h = await page.evaluate(async (strip) => {
    const p = await quorvelTest.picture(strip);
    return p.height / { small: 1, medium: 1.6, large: 2.25 }[Module.tier];
  }, strip);
  await expect(name, 400, 480 - h / 2, picture, ...point);
}

async function tap(x, y, settle = 0.1) {
  await page.touchscreen.tap(x, 480 - y);
  await sleep(settle);
}
// The phone's back gesture: one step back in the page's history.
async function back(settle = 0.8) {
  await page.evaluate(() => history.back());
  await sleep(settle);
}
async function shot(name) {
  await page.screenshot({ path: join(shots, name + ".png") });
}
async function profile() {
  return page.evaluate(() => {
    try {
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile("/profile/settings.json")));
    } catch {
      return null;
    }
  });
}

// --- the game ------------------------------------------------------------------------
await open("first launch");
log(`first frame ${await page.evaluate(() => Math.round(Module.quorvelFirstFrame))} ms ` +
    `after navigation, tier ${await page.evaluate(() => Module.tier)}`);

// The first visit downloads each file once, and the offline worker keeps the page, the
// game and the tier's pack from it on: no second visit is needed to play offline.
step = "first visit";
const siteFiles = (sent) => sent.filter((r) => r.status === 200).map((r) => r.path);
const firstVisit = siteFiles(server.sent);
const twice = firstVisit.filter((p, i) => firstVisit.indexOf(p) !== i);
if (twice.length) await fail(`downloaded twice on the first visit: ${twice.join(", ")}`);
const tierNow = await page.evaluate(() => Module.tier);
const needed = ["./", "page.js", "quorvel.js", "quorvel.wasm", `pack-${tierNow}.js`,
                `pack-${tierNow}.data`];
const kept = () => page.evaluate(async (needed) => {
  const names = await caches.keys();
  if (names.length !== 1) return `${names.length} caches`;
  const cache = await caches.open(names[0]);
  const base = new URL(".", location.href).href;
  const have = (await cache.keys()).map((r) => r.url.slice(base.length) || "./");
  const missing = needed.filter((n) => !have.includes(n));
  return missing.length ? "missing " + missing.join(", ") : "";
}, needed);
{
  const deadline = Date.now() + 15000;
  let why;
  while ((why = await kept()) && Date.now() < deadline) await sleep(0.2);
  if (why) await fail("the offline cache after one visit: " + why);
}
log(`first visit: ${server.sent.length} requests, ` +
    `${(server.sent.reduce((sum, r) => sum + r.bytes, 0) / 1e6).toFixed(2)} MB sent`);
const port = server.port;
await server.stop();
server = null;
await page.setOfflineMode(true);
await open("offline after one visit");
await expect("bonus-offline-first", 400, 136, "bonus/button-ok.png");
log("offline after one visit: the game starts");
server = await serve(siteArg, port);
await page.setOfflineMode(false);

await expect("bonus", 400, 136, "bonus/button-ok.png");
await shot("bonus");
await tap(400, 136, 0.5);
// A new player is offered the guided hand next: skip, the lower button.
await expect("guide offer", 400, 166, "buttons/button_small_dark.png", 0.1, 0.5, 0.9, 0.5);
await tap(400, 166, 0.5);
await expect("menu", 400, 213, "mainscene/button-play.png");
await tap(400, 213, 0.6);
await expect("betlimit", 400, 60, "buttons/button.png", 0.1, 0.5);
await tap(400, 60, 1.0);

// The table: seat 3's buttons at 0.3 and 0.7 of the width, 0.315 of the height.
const playX = 240, passX = 560, buttonY = 151;
const edges = [0.05, 0.5, 0.95, 0.5, 0.12, 0.3];
const isContinue = () => sees(400, 240, "playscene/continue_button.png", ...edges);
const isPlayLit = () => sees(playX, buttonY, "buttons/button_play_normal.png", ...edges);
const isPlayGrey = () => sees(playX, buttonY, "buttons/button_play_disable.png", ...edges);
const isPassShown = () => sees(passX, buttonY, "buttons/button_pass_normal.png", ...edges);
// Card j of n: spaced by min(card width, 0.9 W / n) around the centre; a tap near a
// card's left edge takes that card.
const cardW = 72;
function cardX(j, n) {
  const d = Math.min(cardW, 720 / n);
  let x0 = 400 - d * Math.floor(n / 2);
  if (n % 2 === 0) x0 += d / 2;
  return x0 + j * d - cardW / 2 + 3;
}
async function playLightsUp(tenths) {
  for (let i = 0; i < 2 * tenths; i++) {
    await look();
    if (await isPlayLit()) return true;
    await sleep(0.05);
  }
  return false;
}

// What the game reports it is doing (QUORVEL_STATE_FILE, ?state=1): the runs wait for
// it and fail when the game does not do its part.
async function state(key) {
  const text = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile("/tmp/quorvel-state"));
    } catch (e) {
      return "";
    }
  });
  for (const line of text.split("\n")) {
    const space = line.indexOf(" ");
    if (space > 0 && line.slice(0, space) === key) return line.slice(space + 1);
  }
  return "";
}
async function waitState(key, values, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const got = await state(key);
    if (values.includes(got)) return got;
    if (Date.now() > deadline) await fail(`${key} is '${got}' after ${seconds} s, expected ${values.join(" or ")}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
async function waitChange(key, old, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const got = await state(key);
    if (got !== old) return got;
    if (Date.now() > deadline) await fail(`${key} stayed '${old}' for ${seconds} s`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// On its turn, as the game reports it, seat 3 plays the lowest single the play button
// takes, else passes; a play the game does not take, or a pass while leading, fails.
// A move is known taken by the count of his moves: "turn" may be "human" again before
// the run looks, when the others have passed and the table comes back to him.
step = "hand";
let plays = 0, passes = 0;
for (;;) {
  if ((await waitState("turn", ["human", "over"], 300)) === "over") break;
  const moves = await state("human_moves");
  const n = Number(await state("cards"));
  const answering = (await state("answering")) === "1";
  let played = false;
  // Leading, the lowest card is always a play: a slow frame gets time to show it.
  const tenths = answering ? 1 : 10;
  for (let j = 0; j < n; j++) {
    await tap(cardX(j, n), 30, 0.1);
    if (await playLightsUp(tenths)) {
      await tap(playX, buttonY, 0.1);
      await waitChange("human_moves", moves, 10);
      const left = Number(await state("cards"));
      if (left !== n - 1) await fail(`the play of card ${j} was not taken: ${left} cards left of ${n}`);
      plays++, played = true;
      break;
    }
    await tap(cardX(j, n), 30, 0.1);
  }
  if (!played) {
    if (!answering) await fail("leading, no single lit the play button");
    await look();
    if (!(await isPassShown())) await fail("answering, no pass button");
    await tap(passX, buttonY, 0.1);
    await waitChange("human_moves", moves, 10);
    passes++;
  }
}
await expect("hand-over", 400, 240, "playscene/continue_button.png", ...edges);
log(`hand over: played ${plays} cards, passed ${passes} times`);
await shot("hand-end");

// Statistics below the turn-back button; the back gesture closes it.
await tap(26, 394, 0.8);
await expectTitle("statistics", "statistic/title.png");
await shot("statistics");
await back();
await expect("statistics-closed", 400, 240, "playscene/continue_button.png", ...edges);

// The profile is in the browser's storage once written; a reload finds it.
step = "saved";
const before = await profile();
if (!before) await fail("no profile in the page's file system");
if (before.total_hands !== 1) await fail(`total_hands is ${before.total_hands}, expected 1`);
const chips = before.total_chips_float;
if (!(chips !== 101000 && (chips - 101000) % 1000 === 0))
  await fail(`total_chips_float is ${chips}: not 101000 plus a non-zero number of bet units`);
await page.waitForFunction(() => Module.quorvelProfileSaves > 0, { timeout: 10000 })
  .catch(() => fail("the profile was never copied to the browser's storage"));
log(`profile: hands 1, chips ${chips}`);

server.sent.length = 0;
await open("reload");
// A second visit comes from the worker's cache: nothing is sent again but the worker
// itself when it changed; the browser may ask whether the page changed (304).
await sleep(1);
const second = server.sent.filter((r) => r.path !== "/sw.js" && r.status !== 304);
if (second.length)
  await fail("the second visit asked the server for " + second.map((r) => `${r.path} ${r.status}`).join(", "));
log(`second visit: ${server.sent.length} requests (${server.sent.map((r) => `${r.path} ` +
    `${r.status}`).join(", ") || "none"}), ${server.sent.reduce((sum, r) => sum + r.bytes, 0)} bytes`);
const after = await profile();
if (!after || after.total_chips_float !== chips)
  await fail(`after the reload the chips are ${after && after.total_chips_float}, expected ${chips}`);
if (after.total_hands !== 1) await fail(`after the reload total_hands is ${after.total_hands}`);
// The bonus taken, its panel counts down to the next one.
await expect("bonus-countdown", 400, 136, "bonus/button-ok.png");
await shot("reloaded");
log(`reload: chips ${after.total_chips_float} kept`);

// The name in Options: a tap on its field opens the page's text box over it (a phone
// raises its keyboard for it); what is typed there is the name, Return keeps it.
await tap(400, 136, 0.5);
await expect("menu-again", 400, 213, "mainscene/button-play.png");
await tap(800 - 26, 480 - 26, 0.8);
await tap(800 - 85, 480 - 52 - 24, 1.0);
await expectTitle("options", "options/options-title.png");
await tap(0.4 * 800, 0.7 * 480, 0.5);
step = "name box";
await page.waitForFunction(() => document.activeElement === document.getElementById("name"),
                           { timeout: 5000 })
  .catch(() => fail("tapping the name field opened no text box"));
await page.keyboard.type("Thu Hàx");
await page.keyboard.press("Backspace");
await page.keyboard.press("Enter");
await page.waitForFunction(() => document.getElementById("name").style.display === "none",
                           { timeout: 5000 })
  .catch(() => fail("Return left the text box open"));
const named = await profile();
if (!named || named.bluetooth_displayname !== "Thu Hà")
  await fail(`the stored name is '${named && named.bluetooth_displayname}', expected 'Thu Hà'`);
await shot("options-named");
log("options: the name typed in the page's text box is stored");

// Offline: the worker serves the page, the game and the pack it has seen.
step = "offline";
await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                           { timeout: 20000 })
  .catch(() => fail("no offline worker controls the page"));
await server.stop();
server = null;
await page.setOfflineMode(true);
await open("offline start");
await expect("bonus-offline", 400, 136, "bonus/button-ok.png");
const offline = await profile();
if (!offline || offline.total_chips_float !== chips) await fail("offline, the chips are not there");
await shot("offline");
log("offline start: the game with the chips kept");

await cleanUp();
writeFileSync(join(shots, "console.txt"), messages.join("\n") + "\n");
log("passed");
