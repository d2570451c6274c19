// What keeps the page light enough for a cheap phone, in Chromium emulating one: a 780x360
// landscape screen at a device pixel ratio of 3 (2340x1080 device pixels), touch only.
//   - the download: every file the page fetched, as it came over the wire, under 4 MB, the big
//     ones compressed;
//   - the wasm memory starts small and grows as the scenes ask;
//   - the canvas holds the device's pixels, and the render scale sizes the 3D view's target
//     while the user interface is drawn on the whole frame; the automatic choice follows the
//     screen, and a scale set in the page's address is the one in use.
// The frame rates these buy are measured in bench/web/page_bench.mjs, not here.
//
//   node light.test.mjs PAGE_DIR OUT_DIR
import { mkdirSync } from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";
import { findChromium, kChromiumArgs, startServer } from "./harness.mjs";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: node light.test.mjs PAGE_DIR OUT_DIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const kPhone = { width: 780, height: 360, ratio: 3 };
const kDownloadBound = 4 * 1024 * 1024;  // bytes over the wire
const kSmallStart = 32 * 1024 * 1024;    // bytes of wasm memory at the first frame
const kMB = 1024 * 1024;
let failures = 0;

function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) ++failures;
}



// A fresh phone on the page; `responses` collects what came over the wire.
async function openPhone(browser, address, query) {
  const context = await browser.newContext({
    viewport: { width: kPhone.width, height: kPhone.height }, deviceScaleFactor: kPhone.ratio,
    isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  const responses = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("response", (response) => responses.push(response));
  await page.goto(address + query);
  await page.evaluate(() => window.busgame.ready);
  const game = (line) => page.evaluate((l) => window.busgame.console(l), line);
  const memory = () => page.evaluate(() => Module.wasmMemory.buffer.byteLength);
  return { context, page, errors, responses, game, memory };
}

async function waitFor(what, probe, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await probe();
    if (answer) return answer;
    if (Date.now() > until) throw new Error("timed out waiting for " + what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Waits for the scene, closing full-screen ads on the way (the game holds behind one).
async function waitForScene(phone, answer, seconds) {
  return waitFor(answer, async () => {
    if (!(await phone.game("ads state")).startsWith("ok none")) await phone.game("ads close");
    return (await phone.game("scene")) === answer;
  }, seconds);
}

// "ok auto 0.60 scene 1404x648 frame 2340x1080" as numbers.
function scaleAnswer(answer) {
  const match = /^ok (auto|fixed) ([\d.]+) scene (\d+)x(\d+) frame (\d+)x(\d+)$/.exec(answer);
  if (!match) return null;
  return {
    mode: match[1], scale: Number(match[2]), scene: [Number(match[3]), Number(match[4])],
    frame: [Number(match[5]), Number(match[6])],
  };
}

async function downloadAndMemory(browser, address) {
  const phone = await openPhone(browser, address, "?prefs=:memory:");
  const start = await phone.memory();
  check(start <= kSmallStart, `the wasm memory starts small: ${(start / kMB).toFixed(0)} MB`);
  await waitForScene(phone, "ok 1 UI", 60);
  let wire = 0;
  const big = [];
  for (const response of phone.responses) {
    const sizes = await response.request().sizes();
    wire += sizes.responseBodySize + sizes.responseHeadersSize;
    const name = new URL(response.url()).pathname.slice(1);
    if (/\.(wasm|data)$/.test(name)) big.push(`${name} ${response.headers()["content-encoding"] || "uncompressed"}`);
  }
  check(wire <= kDownloadBound, `the page's download: ${(wire / kMB).toFixed(2)} MB over the wire`);
  check(big.length === 2 && big.every((entry) => /(gzip|br)$/.test(entry)),
    "the program and the content come compressed: " + big.join(", "));

  check((await phone.game("load City")).startsWith("ok"), "loads the city");
  await waitForScene(phone, "ok 2 City", 60);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const grown = await phone.memory();
  check(grown > start, `the memory grew as the city asked: ${(start / kMB).toFixed(0)} to ${(grown / kMB).toFixed(0)} MB`);
  check((await phone.game("scene")) === "ok 2 City", "the city plays on grown memory");
  check(phone.errors.length === 0, "no error in the browser's console" + (phone.errors.length ? ": " + phone.errors.join(" | ") : ""));
  await phone.context.close();
}

async function renderScale(browser, address) {
  const phone = await openPhone(browser, address, "?prefs=:memory:&args=--render-scale%200.75");
  const frame = [kPhone.width * kPhone.ratio, kPhone.height * kPhone.ratio];
  const canvas = await phone.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(canvas[0] === frame[0] && canvas[1] === frame[1], `the canvas holds the device's pixels: ${canvas.join("x")}`);
  const cases = [
    // the console's line, then the mode, scale and 3D target it must report
    [null, "fixed", 0.75, [1755, 810]],  // the page's address set it
    ["0.5", "fixed", 0.5, [1170, 540]],
    ["1", "fixed", 1, frame],
  ];
  for (const [line, mode, scale, scene] of cases) {
    const answer = await phone.game("render-scale" + (line ? " " + line : ""));
    const seen = scaleAnswer(answer);
    check(seen && seen.mode === mode && seen.scale === scale && seen.scene.join("x") === scene.join("x") &&
      seen.frame.join("x") === frame.join("x"),
      `render scale ${scale}: the 3D view draws at ${scene.join("x")}, the user interface at ${frame.join("x")} (${answer})`);
  }
  // The automatic choice: a 2340x1080 screen is too many pixels for the 3D view to draw them
  // all; it draws at most the budget's share (the frame time may take it lower).
  const auto = scaleAnswer(await phone.game("render-scale auto"));
  check(auto && auto.mode === "auto" && auto.scale >= 0.5 && auto.scale <= 0.6 &&
    auto.scene[0] === Math.round(frame[0] * auto.scale) && auto.frame.join("x") === frame.join("x"),
    "the automatic choice draws the phone's 3D view below full resolution: " + JSON.stringify(auto));
  check((await phone.game("render-scale 2")).startsWith("error: render-scale: expected auto"),
    "a scale out of range is refused");
  await phone.page.screenshot({ path: path.join(outDir, "light-render-scale.png") });
  check(phone.errors.length === 0, "render scale: no error in the browser's console" + (phone.errors.length ? ": " + phone.errors.join(" | ") : ""));
  await phone.context.close();
}

const { server, address } = await startServer(pageDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: kChromiumArgs,
});
try {
  await downloadAndMemory(browser, address);
  await renderScale(browser, address);
} catch (error) {
  check(false, "the light-phone run: " + error.message);
} finally {
  await browser.close();
  server.kill();
}
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);
