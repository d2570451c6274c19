// The page in Chromium emulating a phone (844x390, touch, software WebGL): time from opening the
// page to the first drawn frame and to the menu on 127.0.0.1, and the city's frames per second.
//   node page_bench.mjs ADDRESS [ROUNDS]
import { chromium } from "../../web/tests/node_modules/playwright-core/index.mjs";
import { execFileSync } from "node:child_process";
import { framesPerSecond } from "../../web/tests/frames.mjs";

const [address, rounds = "3"] = process.argv.slice(2);
const chromiumPath = process.env.BUSGAME_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
const results = { first_frame_ms: [], menu_ms: [], city_fps: [] };
for (let round = 0; round < Number(rounds); ++round) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const opened = Date.now();
  await page.goto(address + "?prefs=:memory:");
  await page.evaluate(() => window.busgame.ready);
  results.first_frame_ms.push(Date.now() - opened);
  const game = (line) => page.evaluate((l) => window.busgame.console(l), line);
  while ((await game("scene")) !== "ok 1 UI") await page.waitForTimeout(50);
  results.menu_ms.push(Date.now() - opened);
  await game("ads finish");
  await game("load City");
  await page.waitForTimeout(6000);  // the level's opening
  results.city_fps.push(await framesPerSecond(page, 5));
  await context.close();
}
await browser.close();
const best = (list) => Math.min(...list);
console.log(JSON.stringify({
  first_frame_ms_best: best(results.first_frame_ms),
  menu_ms_best: best(results.menu_ms),
  city_fps_best: Number(Math.max(...results.city_fps).toFixed(1)),
  rounds: results,
}, null, 1));
