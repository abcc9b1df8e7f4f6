// Figures of the web build, all tiers side by side in one run: the bytes web/serve.mjs
// actually sent on a first visit (headers included, the build's gzip copies) and on a
// second one, the time from the start of the page to the game's first frame, the frame
// rate during the deal in headless Chromium, and memory (the game's WebAssembly memory,
// the page's JS heap).
//   node scripts/web-figures.mjs [BUILD_WEB_DIR]    (after ./dev.sh web-test)
// QUORVEL_CHROMIUM names the browser to start (a wrapper can pin it to one core).
// QUORVEL_FIGURES_TIMELINE=1 prints the frame reports around entering the table (ms from
// the deal's start: slowest frame).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../tests/web/browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const web = resolve(process.argv[2] || join(here, "../build-web"));
const site = join(web, "site");
const require = createRequire(join(web, "e2e") + "/");
const puppeteer = require("puppeteer-core");
const tiers = { small: 1, medium: 1.6, large: 2.25 };
const guided = process.env.QUORVEL_FIGURES_GUIDED === "1";
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));
const gz = (file) => statSync(join(site, file + ".gz")).size;
const mb = (bytes) => (bytes / 1e6).toFixed(2);

const wasm = gz("quorvel.wasm");
const server = await serve(site);
const address = server.address;
const sent = () => server.sent.reduce((sum, r) => sum + r.bytes, 0);
const chromium = process.env.QUORVEL_CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();

async function measure(tier) {
  const profile = mkdtempSync(join(tmpdir(), "quorvel-figures."));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile, ignoreDefaultArgs: ["--headless=new"] });
  const page = await browser.newPage();
  const stats = [];
  page.on("console", (m) => {
    const f = /^frames: ([\d.]+) fps, ([\d.]+) drawn a second, slowest ([\d.]+) ms/.exec(m.text());
    if (f) stats.push({ at: Date.now(), fps: +f[1], drawn: +f[2], slowest: +f[3] });
  });
  await page.emulate({ viewport: { width: 800, height: 480, deviceScaleFactor: tiers[tier],
                                   isMobile: true, hasTouch: true, isLandscape: true },
                       userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  server.sent.length = 0;
  await page.goto(`${address}?tier=${tier}&stats=1`, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.quorvelFirstFrame, { timeout: 60000 });
  const first = await page.evaluate(() => Module.quorvelFirstFrame);
  await sleep(2);
  const firstVisit = sent();
  // The second visit, from the offline worker's cache.
  server.sent.length = 0;
  await page.goto(`${address}?tier=${tier}&stats=1`, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.quorvelFirstFrame, { timeout: 60000 });
  await sleep(2);
  const secondVisit = sent();
  const secondAsked = server.sent.map((r) => `${r.path} ${r.status}`).join(", ") || "nothing";
  // The bonus; the guided hand's offer skipped by its back key; play, the bet limit's
  // start: the deal starts. With QUORVEL_FIGURES_GUIDED=1 the offer's first button
  // opens the guided hand's table instead.
  await sleep(1.5);
  await page.touchscreen.tap(400, 480 - 136);
  await sleep(1.2);
  const taps = guided ? [[400, 213]] : [[400, 213], [400, 60]];
  if (!guided) {
    await page.keyboard.press("Escape");
    await sleep(0.5);
  }
  for (const [x, y] of taps) {
    await page.touchscreen.tap(x, 480 - y);
    await sleep(1.2);
  }
  const dealt = Date.now();
  await sleep(4.5);
  const deal = stats.filter((s) => s.at > dealt + 500 && s.at <= dealt + 4500);
  // The reports that hold the tap on play, the bet limit's first frames, the tap on its
  // start and the table's first frames (the guided hand: the tap on the offer's button).
  const tapped = dealt - 1200 * taps.length;
  const entering = stats.filter((s) => s.at > tapped && s.at <= dealt + 1500);
  if (process.env.QUORVEL_FIGURES_TIMELINE) {
    const around = stats.filter((s) => s.at > tapped - 3000 && s.at <= dealt + 2500);
    console.error(tier, around.map((s) => `${s.at - dealt}:${s.slowest}`).join(" "));
  }
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const { metrics } = await cdp.send("Performance.getMetrics");
  const jsHeap = metrics.find((m) => m.name === "JSHeapUsedSize").value;
  const wasmMemory = await page.evaluate(() => Module.HEAP8.length);
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  const mean = (k) => deal.length ? (deal.reduce((s, d) => s + d[k], 0) / deal.length) : NaN;
  return { first, firstVisit, secondVisit, secondAsked, fps: mean("fps"), drawn: mean("drawn"),
           slowest: Math.max(...deal.map((d) => d.slowest)),
           entering: Math.max(...entering.map((d) => d.slowest)), jsHeap, wasmMemory };
}

const rows = [], asked = [];
for (const tier of Object.keys(tiers)) {
  const pack = gz(`pack-${tier}.data`) + gz(`pack-${tier}.js`);
  const m = await measure(tier);
  rows.push([tier, mb(wasm), mb(pack), mb(m.firstVisit), m.secondVisit, Math.round(m.first),
             m.fps.toFixed(1), m.drawn.toFixed(1), m.slowest.toFixed(0), m.entering.toFixed(0),
             mb(m.wasmMemory), mb(m.jsHeap)]);
  asked.push(`${tier}: the second visit asked for ${m.secondAsked}`);
}
await server.stop();
console.log("| Tier | wasm (MB gz) | pack (MB gz) | first visit sent (MB) | second visit sent (bytes) " +
            "| start to first frame (ms) | deal fps | deal drawn/s | slowest frame (ms) " +
            "| entering the table, slowest frame (ms) | wasm memory (MB) | JS heap (MB) |");
console.log("|---|---|---|---|---|---|---|---|---|---|---|---|");
for (const r of rows) console.log("| " + r.join(" | ") + " |");
for (const a of asked) console.log(a);
