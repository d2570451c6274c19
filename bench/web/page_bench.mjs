// The page in Chromium emulating a phone (touch, software WebGL): time from opening the page to
// the first drawn frame and to the menu on 127.0.0.1, then the menu itself and each driving scene
// (the city, the offroad hills, the fun playground) with the gas held: frames per second and the
// wasm memory after it (the memory only grows, so that is the page's peak up to there).
//   node page_bench.mjs ADDRESS [ROUNDS] [QUALITY...]
// QUALITY is a render scale ("auto", "0.5", "1") passed as ?args=--render-scale; "none" passes
// nothing (a build without the option). PHONE="WIDTHxHEIGHTxRATIO" picks the screen in CSS pixels
// and its device pixel ratio (default 780x360x3: 2340x1080 device pixels). Run it under taskset
// to hold the browser to a number of cores.
import { chromium } from "../../web/tests/node_modules/playwright-core/index.mjs";
import { execFileSync } from "node:child_process";
import { framesPerSecond } from "../../web/tests/frames.mjs";

const [address, rounds = "1", ...qualities] = process.argv.slice(2);
if (qualities.length === 0) qualities.push("auto");
const [cssWidth, cssHeight, ratio] = (process.env.PHONE || "780x360x3").split("x").map(Number);
const chromiumPath = process.env.BUSGAME_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});

// Each scene: what readies it, the scene to load (none: the menu itself), the button that starts
// the drive (if any), the opening's seconds.
const kScenes = [
  { name: "menu", setup: [], load: null, begin: null, opening: 1 },
  { name: "city", setup: [], load: "City", begin: "Canvas/StartEngineButton", opening: 6 },
  { name: "offroad", setup: ["pref-set SelectedMode int 3"], load: "Offroad", begin: "Canvas/StartEngineButton", opening: 4 },
  { name: "fun", setup: [], load: "Fun", begin: "Canvas/StartButton", opening: 3 },
];
const kMB = 1048576;

async function memoryMB(page) {
  return (await page.evaluate(() => Module.wasmMemory.buffer.byteLength)) / kMB;
}

async function closeAds(game) {
  for (let i = 0; i < 50 && !(await game("ads state")).startsWith("ok none"); ++i) {
    await game("ads close");
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function tapShown(page, game, name) {
  for (let i = 0; i < 100; ++i) {
    await closeAds(game);
    const match = /^ok ([\d.]+) ([\d.]+)$/.exec(await game("locate " + name));
    if (match) {
      await page.touchscreen.tap(Number(match[1]) * cssWidth, Number(match[2]) * cssHeight);
      return true;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

async function visit(quality, scene) {
  const context = await browser.newContext({
    viewport: { width: cssWidth, height: cssHeight }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const query = "?prefs=:memory:" + (quality === "none" ? "" : "&args=--render-scale%20" + quality);
  const opened = Date.now();
  await page.goto(address + query);
  await page.evaluate(() => window.busgame.ready);
  const result = { first_frame_ms: Date.now() - opened, start_mb: await memoryMB(page) };
  const game = (line) => page.evaluate((l) => window.busgame.console(l), line);
  page.on("crash", () => console.error("the page crashed (" + quality + ", " + scene.name + ")"));
  while ((await game("scene")) !== "ok 1 UI") {
    await closeAds(game);
    await page.waitForTimeout(50);
  }
  result.menu_ms = Date.now() - opened;
  await closeAds(game);
  for (const line of scene.setup) await game(line);
  if (scene.load) await game("load " + scene.load);
  await page.waitForTimeout(2000);
  if (scene.begin) await tapShown(page, game, scene.begin);
  await page.waitForTimeout(1000);
  await closeAds(game);
  if (scene.load) await game("key accelerate down");
  await page.waitForTimeout(scene.opening * 1000);
  await closeAds(game);
  result.fps = Number((await framesPerSecond(page, 5)).toFixed(1));
  result.peak_mb = Math.round(await memoryMB(page));
  const scale = await game("render-scale");
  result.render_scale = scale.startsWith("ok") ? scale.slice(3) : "(none)";
  result.canvas = await page.evaluate(() => document.getElementById("canvas").width + "x" + document.getElementById("canvas").height);
  await context.close();
  return result;
}

const report = { screen: `${cssWidth}x${cssHeight} css px at ${ratio}x`, qualities: {} };
for (const quality of qualities) {
  const scenes = {};
  for (const scene of kScenes) {
    const runs = [];
    for (let round = 0; round < Number(rounds); ++round) runs.push(await visit(quality, scene));
    const best = runs.reduce((a, b) => (b.fps > a.fps ? b : a));
    scenes[scene.name] = { ...best, peak_mb: Math.max(...runs.map((r) => r.peak_mb)) };
  }
  report.qualities[quality] = scenes;
}
await browser.close();
console.log(JSON.stringify(report, null, 1));
