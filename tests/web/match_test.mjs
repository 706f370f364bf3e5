// The browser build in Debian's headless chromium, played by touch: from the title through a
// whole zero-one match on the first stage to the result and back to the menu, every tap and
// every dart a real touch through the DevTools protocol, each step waiting for the event that
// says its screen opened. Then the page is reloaded and the save is found again: the first-run
// pages stay shut, the stage the win unlocked opens, and the leaderboard shows the win. Last,
// with the server stopped, the page starts again from the service worker's copy.
//   node tests/web/match_test.mjs [--site build-web/site] [--shots DIR]
import { serve } from "./server.mjs";
import { launch, Game, sleep } from "./browser.mjs";
import { at, Player } from "./player.mjs";
import { pixels, boardColours, leaderboardRows } from "./picture.mjs";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const opt = (name, dflt) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : dflt;
};
const site = path.resolve(opt("--site", path.join(here, "../../build-web/site")));
const shots = path.resolve(opt("--shots", "/tmp/darts-web-test"));
mkdirSync(shots, { recursive: true });
// A link may carry options that name folders: the page leaves them out, so with the one below
// the saves still go to the browser's storage and are there after the reload.
const query = "?args=" + encodeURIComponent("--seed 3 --lang en --data-dir /tmp");

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};
const t0 = Date.now();
const secs = () => ((Date.now() - t0) / 1000).toFixed(1) + " s";

const server = await serve(site);
const { browser, close } = await launch();
// A run stopped from outside still closes its browser.
for (const sig of ["SIGINT", "SIGTERM"])
  process.on(sig, async () => {
    console.log(`FAIL: stopped by ${sig} at ${secs()}`);
    await close();
    process.exit(1);
  });
const game = await Game.open(browser, { width: 844, height: 390 });
const tapAt = ([x, y]) => game.tap(x, y);
// step WHAT MATCH [TAP]: waits for the event, lets the screen settle, then taps.
async function step(match, tap, settleMs = 400) {
  await game.waitEvent(match);
  console.log(`  ${JSON.stringify(match)} (${secs()})`);
  await sleep(settleMs);
  if (tap) await tapAt(tap);
}

try {
  await game.goto(server.url + query);
  await game.waitRunning();
  await game.waitEvent({ type: "ui", screen: "title", what: "open" });
  console.log(`title at ${secs()}`);

  await step({ type: "ui", screen: "signIn", what: "open" }, at.signInOK);
  await step({ type: "ui", screen: "titleTutorial", what: "open" }, at.firstRunClose);
  await step({ type: "ui", screen: "titleTutorial", what: "close" }, at.start);
  await step({ type: "scene", name: "StageSelect" }, at.zeroOneCard, 1000);
  await step({ type: "ui", screen: "zeroOneSelect", what: "open" }, at.stage(0));
  await step({ type: "ui", screen: "gameStart", what: "open" }, at.gameStartYes);
  await game.waitEvent({ type: "scene", name: "ZeroOne1" });
  console.log(`match loaded at ${secs()}`);
  for (let page = 0; page < 4; page++)
    await step({ type: "touch", name: "RulesTouch", what: "ready" }, at.rulePage, 200);

  // The darts: each offered dart is taken where the game says it is and thrown at the aim the
  // plan picks for what is left; the score that comes back decides the next. The room's sway
  // can still cost a match against the clock or the opponent: a player who loses takes the
  // lose window's retry, as a person would, up to three matches.
  let thrown = 0;
  let pictured = false;
  let result = null;
  let since = 0; // the frame the match played to the end began in
  for (let attempt = 1; attempt <= 3; attempt++) {
    const player = new Player(301);
    thrown = 0;
    result = null;
    for (;;) {
      const e = await game.waitAny(
        [{ type: "aim", what: "ready" }, { type: "result" }],
        "the next dart or the result",
        240000
      );
      if (e.type === "result") {
        result = e;
        break;
      }
      if (!pictured) {
        // The first dart offered: the board from the player's camera, before anything flies.
        await sleep(300);
        const file = path.join(shots, "match.png");
        const colours = boardColours(await pixels(game.page, await game.screenshot(file)));
        check(colours.ok, `the match picture shows the board (${colours.what}) [${file}]`);
        pictured = true;
      }
      const { aim, dx, dy } = player.next();
      const dart = await game.screenToPage(e.at[0], e.at[1]);
      const s = await game.designScale();
      await game.throwDart(dart, { dx: dx * s, dy: dy * s });
      const landed = await game.waitAny(
        [{ type: "dart", side: "player" }, { type: "result" }],
        "the dart's landing"
      );
      if (landed.type === "result") {
        result = landed;
        break;
      }
      thrown++;
      player.landed(aim, landed.tag, landed.after);
      const remaining = landed.after;
      console.log(
        `dart ${thrown} at ${aim.name}: ${landed.tag} ${landed.score}${landed.bust ? " bust" : ""}` +
          `${landed.forced ? " (time-up)" : ""}, ${remaining} left (${secs()})`
      );
      if (remaining === 0) break;
    }
    result ??= await game.waitEvent({ type: "result" }, "the result", 240000);
    console.log(`result ${result.battleResult} at ${secs()} (match ${attempt})`);
    if (result.battleResult === "Win" || attempt === 3) break;
    await step({ type: "ui", screen: "ResultLose", what: "open" }, at.loseRetry, 800);
    const again = await game.waitEvent({ type: "scene", name: "ZeroOne1" });
    since = again.frame;
  }

  // The event stream of the match played to the end.
  const mine = (evs) => evs.filter((e) => e.frame >= since);
  const throws = mine(await game.all({ type: "throw", side: "player" }));
  const darts = mine(await game.all({ type: "dart", side: "player" }));
  check(throws.length > 0 && throws.length === darts.length,
        `every flick was thrown and landed (${throws.length} throws, ${darts.length} landings)`);
  check(throws.every((t) => !t.forced), "no dart was thrown by the time-up");
  const booked = darts.every((d) => d.bust || d.after === d.before - d.score);
  check(darts[0]?.before === 301 && darts.at(-1)?.after === 0 && booked,
        `the player's darts took 301 to 0, each booked as scored (${darts.map((d) => d.score).join(" ")})`);
  check(result.battleResult === "Win" && result.player === 0, `the player won (${JSON.stringify(result)})`);

  await step({ type: "ui", screen: "ResultWin", what: "open" }, at.resultOK, 800);
  const win = await game.all({ type: "win" });
  const board = await game.all({ type: "leaderboard" });
  check(win.length === 1 && win[0].value === throws.length,
        `the win counts the darts thrown (${JSON.stringify(win[0])})`);
  check(board.length === 1 && board[0].id === "darts.board.zeroone1" && board[0].value === throws.length,
        `the win went on the first stage's board (${JSON.stringify(board[0])})`);
  const saves = (await game.all({ type: "save" })).filter((s) => s.frame >= (win[0]?.frame ?? 0));
  check(["system.dat", "player.dat", "stage.dat"].every((f) => saves.some((s) => s.file === f && s.ok)),
        `the three save files were written after the win (${saves.map((s) => s.file).join(", ")})`);
  check(saves.every((s) => s.ok), "no save failed");
  await step({ type: "ui", screen: "UnlockWindow", what: "open" }, at.unlockToMenu, 800);
  await game.waitEvent({ type: "scene", name: "StageSelect" });
  await game.waitEvent({ type: "ui", screen: "zeroOneSelect", what: "open" });
  console.log(`back in the menu at ${secs()}`);
  // Storage is flushed after a save; give its write a moment before the page goes away.
  await sleep(1500);

  // The reload: the same profile, so the page's storage is what a phone's browser would keep.
  await game.reload();
  await game.waitRunning();
  await step({ type: "ui", screen: "signIn", what: "open" }, at.signInOK);
  await sleep(1500);
  const firstRun = await game.all({ type: "ui", screen: "titleTutorial", what: "open" });
  check(firstRun.length === 0, "after the reload the first-run pages stay shut (seen, and saved)");
  const freshSaves = (await game.all({ type: "save" })).filter((s) => s.frame <= 1);
  check(freshSaves.length === 0, "after the reload no fresh save files were made at start");
  await tapAt(at.start);
  await step({ type: "scene", name: "StageSelect" }, at.zeroOneCard, 1000);
  await step({ type: "ui", screen: "zeroOneSelect", what: "open" }, at.stage(1));
  // The second stage takes the tap only if the win that unlocked it was kept.
  const opened = await game.waitAny(
    [{ type: "ui", screen: "gameStart", what: "open" }],
    "the second stage's game-start window",
    5000
  ).catch(() => null);
  check(opened !== null, "after the reload the stage the win unlocked opens");
  await game.page.keyboard.press("Escape");
  await sleep(500);
  await game.page.keyboard.press("Escape");
  await step({ type: "ui", screen: "classSelect", what: "open" }, at.leaderboard, 800);
  await game.waitEvent({ type: "ui", screen: "leaderboard", what: "open" });
  await sleep(800);
  const lbFile = path.join(shots, "leaderboard.png");
  const rows = leaderboardRows(await pixels(game.page, await game.screenshot(lbFile)));
  check(rows.ok, `after the reload the leaderboard shows the win (${rows.what}) [${lbFile}]`);
  await tapAt(at.leaderboardClose);
  await game.waitEvent({ type: "ui", screen: "leaderboard", what: "close" });

  // Offline: with the server gone, the service worker's copy of every file starts the game.
  await game.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  console.log(`service worker ready at ${secs()}`);
  await server.close();
  console.log(`server stopped at ${secs()}`);
  await game.reload();
  await game.waitRunning();
  await game.waitEvent({ type: "ui", screen: "title", what: "open" });
  check(true, "with the server stopped the page loads from the service worker and reaches the title");
} catch (err) {
  failures.push(err.message);
  console.log(`FAIL ${err.message} (at ${secs()})`);
  await game.screenshot(path.join(shots, "failure.png")).catch(() => {});
} finally {
  if (failures.length) {
    const evs = await game.events(0).catch(() => []);
    console.log("--- the last events");
    for (const e of evs.filter((e) => /^(ui|scene|button|aim|throw|dart|result|save|log)$/.test(e.type)).slice(-30))
      console.log(JSON.stringify(e));
    console.log("--- the page's console");
    for (const l of game.console.slice(-40)) console.log(l);
  }
  await close();
  await server.close();
}
if (failures.length) {
  console.log(`FAIL: the browser match test (${failures.length} failed, ${secs()})`);
  process.exit(1);
}
console.log(`PASS: a whole zero-one match by touch in headless chromium, kept over a reload (${secs()})`);
