// Figures of the web build, all tiers side by side in one run: what a first visit
// downloads (gzip -9, as a compressing server would send it), the time from the
// start of the page to the game's first frame, the frame rate during the deal in
// headless Chromium, and memory (the game's WebAssembly memory, the page's JS heap).
//   node scripts/web-figures.mjs [BUILD_WEB_DIR]    (after ./dev.sh web-test)
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const web = resolve(process.argv[2] || join(here, "../build-web"));
const site = join(web, "site");
const require = createRequire(join(web, "e2e") + "/");
const puppeteer = require("puppeteer-core");
const tiers = { small: 1, medium: 1.6, large: 2.25 };
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));
const gz = (file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
const mb = (bytes) => (bytes / 1e6).toFixed(2);

const shell = ["index.html", "page.js", "quorvel.js", "manifest.webmanifest", "sw.js"];
const shellBytes = shell.reduce((sum, f) => sum + gz(f), 0);
const wasm = gz("quorvel.wasm");

const server = spawn(process.execPath, [join(here, "../web/serve.mjs"), site, "--port", "0"],
                     { stdio: ["ignore", "pipe", "inherit"] });
const address = await new Promise((res) => server.stdout.on("data", (d) => {
  const m = /at (http:\/\/\S+)/.exec(String(d));
  if (m) res(m[1]);
}));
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
  await page.goto(`${address}?tier=${tier}&stats=1`, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.quorvelFirstFrame, { timeout: 60000 });
  const first = await page.evaluate(() => Module.quorvelFirstFrame);
  // The bonus, play, the bet limit: the deal starts.
  await sleep(1.5);
  for (const [x, y] of [[400, 136], [400, 213], [400, 60]]) {
    await page.touchscreen.tap(x, 480 - y);
    await sleep(1.2);
  }
  const dealt = Date.now();
  await sleep(4.5);
  const deal = stats.filter((s) => s.at > dealt + 500 && s.at <= dealt + 4500);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const { metrics } = await cdp.send("Performance.getMetrics");
  const jsHeap = metrics.find((m) => m.name === "JSHeapUsedSize").value;
  const wasmMemory = await page.evaluate(() => Module.HEAP8.length);
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  const mean = (k) => deal.length ? (deal.reduce((s, d) => s + d[k], 0) / deal.length) : NaN;
  return { first, fps: mean("fps"), drawn: mean("drawn"),
           slowest: Math.max(...deal.map((d) => d.slowest)), jsHeap, wasmMemory };
}

const rows = [];
for (const tier of Object.keys(tiers)) {
  const pack = gz(`pack-${tier}.data`) + gz(`pack-${tier}.js`);
  const m = await measure(tier);
  rows.push([tier, mb(wasm), mb(pack), mb(shellBytes + wasm + pack), Math.round(m.first),
             m.fps.toFixed(1), m.drawn.toFixed(1), m.slowest.toFixed(0),
             mb(m.wasmMemory), mb(m.jsHeap)]);
}
server.kill();
console.log("| Tier | wasm (MB gz) | pack (MB gz) | first load (MB gz) | start to first frame (ms) " +
            "| deal fps | deal drawn/s | slowest frame (ms) | wasm memory (MB) | JS heap (MB) |");
console.log("|---|---|---|---|---|---|---|---|---|---|");
for (const r of rows) console.log("| " + r.join(" | ") + " |");
