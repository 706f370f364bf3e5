// Pictures of the page on a phone, touch emulation on: the title and a match held sideways
// (844 x 390) and the card that asks to turn the phone when it is held upright (390 x 844).
//   node tests/web/pictures.mjs OUT_DIR [--site build-web/site]
import { serve } from "./server.mjs";
import { launch, Game, sleep } from "./browser.mjs";
import { at } from "./player.mjs";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.resolve(process.argv[2] || "/tmp/darts-web-pictures");
const i = process.argv.indexOf("--site");
const site = path.resolve(i > 0 ? process.argv[i + 1] : path.join(here, "../../build-web/site"));
mkdirSync(out, { recursive: true });
const args = (a) => "?args=" + encodeURIComponent(a);

const server = await serve(site);
const { browser, close } = await launch();
try {
  let game = await Game.open(browser, { width: 844, height: 390 });
  await game.goto(server.url + args("--seed 3 --lang en"));
  await game.waitRunning();
  await game.waitEvent({ type: "ui", screen: "signIn", what: "open" });
  await sleep(400);
  await game.tap(...at.signInOK);
  await game.waitEvent({ type: "ui", screen: "titleTutorial", what: "open" });
  await sleep(400);
  await game.tap(...at.firstRunClose);
  await game.waitEvent({ type: "ui", screen: "titleTutorial", what: "close" });
  await sleep(1500);
  await game.screenshot(path.join(out, "web_title_844x390.png"));
  await game.page.close();

  game = await Game.open(browser, { width: 844, height: 390 });
  await game.goto(server.url + args("--seed 3 --lang en --scene ZeroOne1"));
  await game.waitRunning();
  for (let page = 0; page < 4; page++) {
    await game.waitEvent({ type: "touch", name: "RulesTouch", what: "ready" });
    await sleep(200);
    await game.tap(...at.rulePage);
  }
  // A finger on the dart, drawn a little up and to the side: the guide runs to the cursor.
  const ready = await game.waitEvent({ type: "aim", what: "ready" });
  const dart = await game.screenToPage(ready.at[0], ready.at[1]);
  await game.touch("touchStart", [dart]);
  for (let k = 1; k <= 5; k++) {
    await sleep(40);
    await game.touch("touchMove", [{ x: dart.x + 2 * k, y: dart.y - 2 * k }]);
  }
  await game.waitEvent({ type: "aim", what: "press" });
  await sleep(300);
  await game.screenshot(path.join(out, "web_match_844x390.png"));
  await game.touch("touchEnd", []);
  await game.page.close();

  game = await Game.open(browser, { width: 390, height: 844 });
  await game.goto(server.url + args("--seed 3 --lang en"));
  await game.waitRunning();
  await sleep(1500);
  await game.screenshot(path.join(out, "web_upright_390x844.png"));
  console.log(`pictures in ${out}`);
} finally {
  await close();
  await server.close();
}
