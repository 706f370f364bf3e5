// Debian's chromium, headless, driven through its DevTools protocol, and a small player that
// touches the game's canvas at design coordinates and follows `window.darts`.
import puppeteer from "puppeteer-core";
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";

// CHROMIUM names the browser; else the first chromium on PATH. Nothing is ever downloaded.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      const found = execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
      if (found) return found;
    } catch {}
  }
  if (existsSync("/usr/bin/chromium")) return "/usr/bin/chromium";
  throw new Error("no chromium found: install Debian's chromium or set CHROMIUM=/path/to/it");
}

// A fresh profile each launch, so no cache, storage or service worker carries over between
// runs; within one launch a reload keeps the page's storage, as a phone's browser does.
export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), "darts-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // WebGL 2 without a GPU: chromium's software rasteriser behind ANGLE.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    // A hidden headless page must still get its animation frames and timers at full rate.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    "--autoplay-policy=no-user-gesture-required",
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    ignoreDefaultArgs: ["--enable-automation"],
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Does event E (parsed) hold every field of MATCH with the same value?
function holds(e, match) {
  return Object.entries(match).every(([k, v]) => JSON.stringify(e[k]) === JSON.stringify(v));
}

export class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.console = [];
    this.cursor = 0; // the next event a wait looks at
    page.on("console", (m) => this.console.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (err) => this.console.push(`pageerror: ${err.message}`));
  }

  // A phone-sized page with touch emulation on.
  static async open(browser, { width = 844, height = 390, mobile = true } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, isMobile: mobile, hasTouch: true });
    const cdp = await page.createCDPSession();
    return new Game(page, cdp);
  }

  async goto(url) {
    this.cursor = 0;
    const res = await this.page.goto(url, { waitUntil: "load", timeout: 120000 });
    if (!res?.ok()) throw new Error(`the page did not load: ${url} answered ${res?.status()}`);
  }

  async reload() {
    this.cursor = 0;
    await this.page.reload({ waitUntil: "load", timeout: 120000 });
  }

  // { state, error, frames, count }, or null before the page has set window.darts up.
  status() {
    return this.page.evaluate(() =>
      window.darts
        ? {
            state: window.darts.state,
            error: window.darts.error ?? null,
            frames: window.darts.frames,
            count: (window.darts.events || []).length,
          }
        : null
    );
  }

  async events(from = 0) {
    const lines = await this.page.evaluate((f) => (window.darts?.events || []).slice(f), from);
    return lines.map((l) => {
      try {
        return JSON.parse(l);
      } catch {
        return { type: "unreadable", line: l };
      }
    });
  }

  // Waits for "running"; throws with the page's own message on "error".
  async waitRunning(timeoutMs = 180000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const s = await this.status();
      if (s?.state === "running") return s;
      if (s?.state === "error") throw new Error(`the page says error: ${s.error}`);
      if (Date.now() > end) throw new Error(`the page never ran (state ${s?.state})`);
      await sleep(100);
    }
  }

  // The first event from the cursor on that holds MATCH; the cursor moves past it, so steps
  // are found in the order they happened, even when two come in one frame.
  waitEvent(match, what = JSON.stringify(match), timeoutMs = 120000) {
    return this.waitAny([match], what, timeoutMs);
  }

  // As waitEvent, for the first event that holds any of MATCHES.
  async waitAny(matches, what = JSON.stringify(matches), timeoutMs = 120000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const evs = await this.events(this.cursor);
      const i = evs.findIndex((e) => matches.some((m) => holds(e, m)));
      if (i >= 0) {
        this.cursor += i + 1;
        return evs[i];
      }
      const s = await this.status();
      if (s?.state === "error") throw new Error(`waiting for ${what}: the page says ${s.error}`);
      if (Date.now() > end) throw new Error(`no event ${what} within ${timeoutMs / 1000} s`);
      await sleep(50);
    }
  }

  // Every event so far that holds MATCH.
  async all(match) {
    return (await this.events(0)).filter((e) => holds(e, match));
  }

  // The canvas in CSS pixels, with its drawing buffer's size.
  canvasBox() {
    return this.page.evaluate(() => {
      const c = document.querySelector("canvas");
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, bw: c.width, bh: c.height };
    });
  }

  // Design coordinates (1280 x 720, from the centre, y up) to CSS pixels. The menus and the
  // match's interface place each element by both axes (x by width / 1280, y by height / 720)
  // while sizing it by the smaller; a page narrower than 4:3 plays in a centred 4:3 band.
  async designToPage(dx, dy) {
    const b = await this.canvasBox();
    const bandH = 3 * b.width < 4 * b.height ? (b.width * 3) / 4 : b.height;
    return {
      x: b.left + b.width / 2 + (dx * b.width) / 1280,
      y: b.top + b.height / 2 - (dy * bandH) / 720,
    };
  }

  // CSS pixels per design pixel.
  async designScale() {
    const b = await this.canvasBox();
    return (3 * b.width < 4 * b.height ? (b.width * 3) / 4 : b.height) / 720;
  }

  // A screen point of the game (drawing-buffer pixels from the lower left) to CSS pixels.
  async screenToPage(sx, sy) {
    const b = await this.canvasBox();
    return {
      x: b.left + (sx * b.width) / b.bw,
      y: b.top + ((b.bh - 1 - sy) * b.height) / b.bh,
    };
  }

  touch(type, points) {
    return this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger down and up at a design point, held long enough for a frame or two to see it.
  async tap(dx, dy, holdMs = 120) {
    const p = await this.designToPage(dx, dy);
    await this.touch("touchStart", [p]);
    await sleep(holdMs);
    await this.touch("touchEnd", []);
  }

  // Takes the dart at page point AT, drags it by (dx, dy) CSS pixels in small steps, holds it
  // for holdMs while the camera follows, then flicks: one quick move of `flick` pixels up just
  // before the finger leaves the glass. Quick, since the room sways more the longer one aims;
  // the flick is long enough to count at the top speed even in a slow frame.
  async throwDart(at, { dx = 0, dy = 0, holdMs = 100, flick = 220 } = {}) {
    await this.touch("touchStart", [at]);
    await sleep(50);
    const steps = 6;
    for (let k = 1; k <= steps; k++) {
      await this.touch("touchMove", [{ x: at.x + (dx * k) / steps, y: at.y - (dy * k) / steps }]);
      await sleep(20);
    }
    await sleep(holdMs);
    const end = { x: at.x + dx, y: Math.max(2, at.y - dy - flick) };
    await this.touch("touchMove", [end]);
    await sleep(10);
    await this.touch("touchEnd", []);
  }

  screenshot(file) {
    return this.page.screenshot({ path: file, type: "png" });
  }
}

export { sleep };
