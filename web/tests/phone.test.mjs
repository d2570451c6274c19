// The web build played in Chromium emulating a phone: 844x390 landscape (19.5:9), touch only, a
// mobile user agent. The checks read the game's state through the page's console
// (window.busgame.console), and every step's screenshot must show a drawn frame.
//
//   node phone.test.mjs PAGE_DIR DESKTOP_GAME OUT_DIR
//
// PAGE_DIR is the web build's page folder, DESKTOP_GAME the desktop build's busgame (the
// script-clock check compares its answers), OUT_DIR where screenshots and figures go.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { findChromium, kChromiumArgs, startServer } from "./harness.mjs";
import { framesPerSecond } from "./frames.mjs";
import { looksDrawn } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const [pageDir, desktopGame, outDir] = process.argv.slice(2);
if (!pageDir || !desktopGame || !outDir) {
  console.error("usage: node phone.test.mjs PAGE_DIR DESKTOP_GAME OUT_DIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const kViewport = { width: 844, height: 390 };
const kUserAgent =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
  "Chrome/156.0 Mobile Safari/537.36";
const kAdClose = "AdsManager/AdOverlay/Panel/CloseButton";
let failures = 0;
const figures = {};

function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) ++failures;
}



// One phone with a fresh profile: a page, its console errors, and helpers on its game.
async function openPhone(browser, address, query) {
  const context = await browser.newContext({
    viewport: kViewport, isMobile: true, hasTouch: true, deviceScaleFactor: 1, userAgent: kUserAgent,
  });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(error.message));
  const opened = Date.now();
  await page.goto(address + query);
  await page.evaluate(() => window.busgame.ready);
  const game = (line) => page.evaluate((l) => window.busgame.console(l), line);
  const cdp = await context.newCDPSession(page);
  lastPhone = { context, page, errors, game, cdp, opened };
  return lastPhone;
}

let lastPhone = null;  // the phone of the step that failed, for its screenshot

async function waitFor(what, probe, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await probe();
    if (answer) return answer;
    if (Date.now() > until) {
      if (lastPhone) await lastPhone.page.screenshot({ path: path.join(outDir, "failed-step.png") });
      throw new Error("timed out waiting for " + what);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Where a shown element is, in the page's pixels; null while it is not shown.
async function locate(phone, name) {
  const answer = await phone.game("locate " + name);
  const match = /^ok ([\d.]+) ([\d.]+)$/.exec(answer);
  return match ? { x: Number(match[1]) * kViewport.width, y: Number(match[2]) * kViewport.height } : null;
}

async function shot(phone, name) {
  await new Promise((resolve) => setTimeout(resolve, 800));  // panels end their fades
  const png = await phone.page.screenshot({ path: path.join(outDir, name + ".png") });
  const seen = looksDrawn(png);
  check(seen.drawn, `${name}: a drawn frame (${seen.colours} colours, top ${(seen.topShare * 100).toFixed(0)} %)`);
}

// A full-screen ad on screen is closed as a player closes it: by its close button, once shown.
async function closeAd(phone) {
  if ((await phone.game("ads state")).startsWith("ok none")) return false;
  const close = await waitFor("the ad's close button", () => locate(phone, kAdClose), 30);
  await phone.page.touchscreen.tap(close.x, close.y);
  await waitFor("the ad to close", async () => (await phone.game("ads state")).startsWith("ok none"), 10);
  return true;
}

// Waits for the scene, closing each full-screen ad on the way as a player does: the game holds
// behind one (the splash's app-open ad, the interstitial before a level) until it is closed.
async function waitForScene(phone, what, answer, seconds) {
  return waitFor(what, async () => {
    await closeAd(phone);
    return (await phone.game("scene")) === answer;
  }, seconds);
}

// Taps `name` once it is shown and has stopped sliding, then waits for `next` to show.
async function tap(phone, name, next, seconds = 20) {
  await closeAd(phone);
  let at = await waitFor(name, () => locate(phone, name), seconds);
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, 400));
    const still = await locate(phone, name);
    if (still && Math.abs(still.x - at.x) < 1 && Math.abs(still.y - at.y) < 1) break;
    at = still || at;
  }
  await phone.page.touchscreen.tap(at.x, at.y);
  if (!next) return;
  // What the tap opens may come after a full-screen ad, closed as a player would. A tap that
  // something else took (an ad that came up as the finger landed, a loading screen still on
  // top) opens nothing: after a while the player taps again.
  let tapped = Date.now();
  await waitFor(next + " after tapping " + name, async () => {
    if (await closeAd(phone)) tapped = 0;
    const shown = await locate(phone, next);
    if (shown || Date.now() - tapped < 3000) return shown;
    const again = await locate(phone, name);
    if (again) await phone.page.touchscreen.tap(again.x, again.y);
    tapped = Date.now();
    return null;
  }, seconds);
}

async function touch(phone, type, at) {
  await phone.cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: at.x, y: at.y, id: 1 }],
  });
}

async function firstLaunchToADrive(browser, address) {
  const phone = await openPhone(browser, address, "?prefs=:memory:");
  figures.first_frame_ms = Math.round((await phone.page.evaluate(() => window.busgame.timings.firstFrame)));
  await shot(phone, "01-splash");
  await waitForScene(phone, "the menu", "ok 1 UI", 30);
  figures.menu_ms = Date.now() - phone.opened;
  await tap(phone, "Canvas/FirstLaunchMenu/CharacterSelection/Character2", "Canvas/FirstLaunchMenu/NameSelection/NameInput");
  await shot(phone, "02-first-launch-name");
  await tap(phone, "Canvas/FirstLaunchMenu/NameSelection/NameInput");
  await phone.page.keyboard.type("Ana");
  await tap(phone, "Canvas/FirstLaunchMenu/NameSelection/Ok", "Canvas/UnlockEverythingMenu/Close");
  check((await phone.game("pref PlayerName")) === "ok Ana", "the typed name is kept");
  await tap(phone, "Canvas/UnlockEverythingMenu/Close", "Canvas/MainMenu/Play");
  await shot(phone, "03-main-menu");
  await tap(phone, "Canvas/MainMenu/Play", "Canvas/GarageMenu/Proceed");
  await shot(phone, "04-garage");
  await tap(phone, "Canvas/GarageMenu/Proceed", "Canvas/ModesMenu/City");
  await tap(phone, "Canvas/ModesMenu/City", "Canvas/CityModesMenu/Career", 60);
  await tap(phone, "Canvas/CityModesMenu/Career", "Canvas/LevelsMenu/Level1");
  await tap(phone, "Canvas/LevelsMenu/Level1");
  await waitForScene(phone, "the city", "ok 2 City", 60);
  await tap(phone, "Canvas/StartEngineButton", "Canvas/ControllerButtons/Accelerate", 30);
  await shot(phone, "05-city-engine-started");

  const gas = await locate(phone, "Canvas/ControllerButtons/Accelerate");
  await touch(phone, "touchStart", gas);
  const frames = await framesPerSecond(phone.page, 3);
  figures.city_fps = Number(frames.toFixed(1));
  const speed = await waitFor("20 km/h", async () => {
    const answer = await phone.game("get VehicleController.speed");
    const kmh = Number(answer.slice(3));
    return kmh > 20 ? kmh : null;
  }, 60);
  await shot(phone, "06-city-driving");
  await touch(phone, "touchEnd", gas);
  check(speed > 20, `GAS held by a touch: ${speed.toFixed(1)} km/h`);
  check(phone.errors.length === 0, "no error in the browser's console" + (phone.errors.length ? ": " + phone.errors.join(" | ") : ""));
  await phone.context.close();
}

// With ?clock=script no frame passes but through the console: a script's answers in the page
// are the answers of the desktop's --headless --script.
async function scriptClockMatchesHeadless(browser, address) {
  const script = path.join(here, "..", "..", "tests", "scripts", "startup.txt");
  const desktop = execFileSync(desktopGame, ["--headless", "--script", script, "--prefs", ":memory:"], {
    stdio: ["ignore", "pipe", "ignore"],
  }).toString().trim().split("\n");
  const phone = await openPhone(browser, address, "?prefs=:memory:&clock=script");
  await new Promise((resolve) => setTimeout(resolve, 1000));  // real time passes; game time must not
  const answers = [];
  for (const line of readFileSync(script, "utf8").split("\n")) {
    const answer = await phone.game(line);
    if (answer) answers.push(answer);
  }
  check(JSON.stringify(answers) === JSON.stringify(desktop),
    "script clock: the page answers startup.txt as --headless --script does" +
      (JSON.stringify(answers) === JSON.stringify(desktop) ? "" : `\n  page:    ${answers.join(" / ")}\n  desktop: ${desktop.join(" / ")}`));
  check(phone.errors.length === 0, "script clock: no error in the browser's console");
  await phone.context.close();
}

// A browser without threads (here: a page that is not cross-origin isolated) is told so.
async function missingFeaturesAreNamed(browser, address) {
  const context = await browser.newContext({ viewport: kViewport, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.addInitScript(() => {
    Object.defineProperty(self, "crossOriginIsolated", { get: () => false });
  });
  await page.goto(address + "?prefs=:memory:");
  const status = await waitFor("the message", async () => {
    const text = await page.textContent("#status");
    return /lacks/.test(text) ? text : null;
  }, 10);
  check(/threads/.test(status), "a browser without threads is told what is missing: " + status);
  await page.screenshot({ path: path.join(outDir, "00-unsupported.png") });
  await context.close();
}

// Every scene draws in the phone's browser: the offroad hills, the fun playground, an overload
// level and the parking-jam board, each loaded from the console and looked at after its opening.
async function everySceneDraws(browser, address) {
  const phone = await openPhone(browser, address, "?prefs=:memory:");
  await waitForScene(phone, "the menu", "ok 1 UI", 30);
  await closeAd(phone);
  // The promo feed and its pictures come through the browser's fetch (the packed content's
  // feed, a file:// address) and decode.
  const promo = await waitFor("the promo pictures", async () => {
    const icon = await phone.game("get XMLReader.iconLoaded");
    const landscape = await phone.game("get XMLReader.landscapeLoaded");
    return icon === "ok true" && landscape === "ok true" ? "loaded" : null;
  }, 20).catch(() => "not loaded");
  check(promo === "loaded", "the promo feed's pictures load in the browser");
  // Each scene, the button a player taps to begin (if any), and how long its opening takes.
  for (const [scene, name, begin, seconds] of [
    ["Offroad", "07-offroad", "Canvas/StartEngineButton", 3], ["Fun", "08-fun", "Canvas/StartButton", 2],
    ["OverloadLevel1", "09-overload", null, 3], ["GameParking", "10-parking-jam", null, 3],
  ]) {
    // The offroad scene plays the mode and level the menu stored: its first level.
    if (scene === "Offroad") await phone.game("pref-set SelectedMode int 3");
    check((await phone.game("load " + scene)).startsWith("ok"), "loads " + scene);
    if (begin) await tap(phone, begin);
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    await closeAd(phone);
    await shot(phone, name);
  }
  check(phone.errors.length === 0, "every scene: no error in the browser's console" + (phone.errors.length ? ": " + phone.errors.join(" | ") : ""));
  await phone.context.close();
}

const { server, address } = await startServer(pageDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: kChromiumArgs,
});
try {
  await missingFeaturesAreNamed(browser, address);
  await scriptClockMatchesHeadless(browser, address);
  await firstLaunchToADrive(browser, address);
  await everySceneDraws(browser, address);
} catch (error) {
  check(false, "the phone run: " + error.message);
} finally {
  await browser.close();
  server.kill();
}
writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log("figures: " + JSON.stringify(figures));
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);
