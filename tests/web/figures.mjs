// The browser build's figures for docs/performance.md: what a phone downloads (raw and gzip),
// the time from the page's start to its first frame and to the title, and the frame time of a
// match in headless chromium (software WebGL, so a floor for a phone, not its speed).
//   node tests/web/figures.mjs [--site build-web/site] [--runs 3]
import { serve } from "./server.mjs";
import { launch, Game, sleep } from "./browser.mjs";
import { at } from "./player.mjs";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const opt = (name, dflt) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : dflt;
};
const site = path.resolve(opt("--site", path.join(here, "../../build-web/site")));
const runs = Number(opt("--runs", "3"));

// Sizes, every file of the page, gzip at level 9 (what a server's static compression sends).
const files = [];
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const p = path.join(dir, name);
    if (statSync(p).isDirectory()) walk(p);
    else files.push(p);
  }
};
walk(site);
const mb = (n) => (n / 1e6).toFixed(2);
let sumRaw = 0, sumGz = 0, coreGz = 0;
console.log("| File | Raw MB | gzip MB |\n|---|---|---|");
for (const f of files.sort()) {
  const raw = readFileSync(f);
  const gz = gzipSync(raw, { level: 9 }).length;
  sumRaw += raw.length;
  sumGz += gz;
  if (/\.(wasm|data)$/.test(f)) coreGz += gz;
  if (raw.length > 20000) console.log(`| ${path.relative(site, f)} | ${mb(raw.length)} | ${mb(gz)} |`);
}
console.log(`| all ${files.length} files | ${mb(sumRaw)} | ${mb(sumGz)} |`);
// The data package by folder, from the file list its loader carries (start and end offsets).
const loader = files.find((f) => /\.js$/.test(f) && readFileSync(f, "utf8").includes('"filename":'));
if (loader) {
  const data = readFileSync(loader.replace(/\.js$/, ".data"));
  const parts = {};
  for (const m of readFileSync(loader, "utf8").matchAll(/"filename":"([^"]+)","start":(\d+),"end":(\d+)/g)) {
    const folder = m[1].split("/").slice(0, 3).join("/");
    (parts[folder] ??= []).push(data.subarray(Number(m[2]), Number(m[3])));
  }
  for (const [folder, slices] of Object.entries(parts).sort()) {
    const raw = Buffer.concat(slices);
    if (raw.length > 100000)
      console.log(`| in the data: ${folder} | ${mb(raw.length)} | ${mb(gzipSync(raw, { level: 9 }).length)} |`);
  }
}
console.log(`wasm and data, gzip: ${mb(coreGz)} MB (limit 15 MB)${coreGz > 15e6 ? " OVER THE LIMIT" : ""}`);

// Timings, from the page itself: each animation frame looks at window.darts, so the times are
// to within a frame of when the first frame was drawn and the title said it opened.
const probe = () => {
  window.__figures = { running: null, title: null, frames: [] };
  let last = null;
  const tick = (t) => {
    const f = window.__figures;
    const d = window.darts;
    if (d && f.running === null && d.state === "running") f.running = t;
    if (d && f.title === null && (d.events || []).some((l) => l.includes('"screen":"title","what":"open"')))
      f.title = t;
    if (f.sampling && last !== null) f.frames.push(t - last);
    last = t;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const pct = (a, p) => [...a].sort((x, y) => x - y)[Math.min(a.length - 1, Math.floor(a.length * p))];

const server = await serve(site);
const { browser, close } = await launch();
try {
  const loads = [];
  for (let i = 0; i < runs; i++) {
    // A new page each time, so nothing is in the memory cache (the server sends no-store).
    const game = await Game.open(browser, { width: 844, height: 390 });
    await game.page.evaluateOnNewDocument(probe);
    await game.goto(server.url + "?args=" + encodeURIComponent("--seed 3 --lang en"));
    await game.waitRunning();
    await game.waitEvent({ type: "ui", screen: "title", what: "open" });
    await sleep(200);
    loads.push(await game.page.evaluate(() => window.__figures));
    await game.page.close();
  }
  const ms = (a) => `${median(a).toFixed(0)} ms (${a.map((x) => x.toFixed(0)).join(", ")})`;
  console.log(`page start to the first frame: ${ms(loads.map((l) => l.running))}`);
  console.log(`page start to the title: ${ms(loads.map((l) => l.title))}`);

  // A match: the first stage straight from the command line, its rule pages by touch, then
  // 20 s of the match (banners, the player's time gauge running out, the opponent's darts).
  const game = await Game.open(browser, { width: 844, height: 390 });
  await game.page.evaluateOnNewDocument(probe);
  await game.goto(server.url + "?args=" + encodeURIComponent("--seed 3 --lang en --scene ZeroOne1"));
  await game.waitRunning();
  for (let page = 0; page < 4; page++) {
    await game.waitEvent({ type: "touch", name: "RulesTouch", what: "ready" });
    await sleep(200);
    await game.tap(...at.rulePage);
  }
  await game.page.evaluate(() => (window.__figures.sampling = true));
  const f0 = (await game.status()).frames;
  const t0 = Date.now();
  await sleep(20000);
  const frames = await game.page.evaluate(() => window.__figures.frames);
  const drawn = (await game.status()).frames - f0;
  console.log(
    `match frame time: median ${median(frames).toFixed(1)} ms, 95th percentile ` +
      `${pct(frames, 0.95).toFixed(1)} ms, ${(drawn / ((Date.now() - t0) / 1000)).toFixed(1)} frames/s ` +
      `(${frames.length} frames at 844 x 390)`
  );
} finally {
  await close();
  await server.close();
}
