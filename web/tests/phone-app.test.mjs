// The page as a phone's app, in Chromium emulating a phone (844x390 landscape, touch only): the
// page hidden and shown again, the first tap's full screen and landscape lock, the portrait
// cover, a resize, the notch's safe area, two fingers at once, tilt steering from the orientation
// sensor, the vibration of a haptic pulse, and the installed game started with no network and
// then given a new build.
//
//   node phone-app.test.mjs PAGE_DIR OUT_DIR [SHOTS_DIR]
//
// Screenshots go to SHOTS_DIR (default OUT_DIR).
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { findChromium, kChromiumArgs, startServer, sleep } from "./harness.mjs";

const [pageDir, outDir, shotsArg] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: node phone-app.test.mjs PAGE_DIR OUT_DIR [SHOTS_DIR]");
  process.exit(2);
}
const shotsDir = shotsArg || outDir;
mkdirSync(outDir, { recursive: true });
mkdirSync(shotsDir, { recursive: true });

const kViewport = { width: 844, height: 390 };
const kUserAgent =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
  "Chrome/156.0 Mobile Safari/537.36";
const kAdClose = "AdsManager/AdOverlay/Panel/CloseButton";
const kGas = "Canvas/ControllerButtons/Accelerate";
const kNoTilt = "This device has no tilt sensor: steer with the on-screen controls.";
let failures = 0;

function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) ++failures;
}


function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    args: [...kChromiumArgs, ...extraArgs],
  });
}


// Stand-ins for what a phone's browser has and headless Chromium does not (or grants only to a
// real user's gesture): they record what the page asked.
function phoneStandIns() {
  window.__asked = { vibrate: [], fullScreen: 0, lock: [] };
  Object.defineProperty(Navigator.prototype, "vibrate", {
    configurable: true,
    value: (pattern) => { window.__asked.vibrate.push(pattern); return true; },
  });
  Element.prototype.requestFullscreen = function () {
    ++window.__asked.fullScreen;
    return Promise.resolve();
  };
  if (self.ScreenOrientation) {
    // This browser refuses: the page must go on without a word.
    ScreenOrientation.prototype.lock = (orientation) => {
      window.__asked.lock.push(orientation);
      return Promise.reject(new DOMException("the orientation cannot be locked here", "NotSupportedError"));
    };
  }
}

async function openPhone(browser, url, { standIns = true } = {}) {
  const context = await browser.newContext({
    viewport: kViewport, isMobile: true, hasTouch: true, deviceScaleFactor: 1, userAgent: kUserAgent,
  });
  if (standIns) await context.addInitScript(phoneStandIns);
  const page = await context.newPage();
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await page.evaluate(() => window.busgame.ready);
  const game = (line) => page.evaluate((l) => window.busgame.console(l), line);
  const cdp = await context.newCDPSession(page);
  return { context, page, errors, game, cdp };
}

async function waitFor(phone, what, probe, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await probe();
    if (answer) return answer;
    if (Date.now() > until) {
      await phone.page.screenshot({ path: path.join(outDir, "app-failed-step.png") }).catch(() => {});
      throw new Error("timed out waiting for " + what);
    }
    await sleep(100);
  }
}

async function locate(phone, name) {
  const answer = await phone.game("locate " + name);
  const match = /^ok ([\d.]+) ([\d.]+)$/.exec(answer);
  if (!match) return null;
  const size = phone.page.viewportSize();
  return { x: Number(match[1]) * size.width, y: Number(match[2]) * size.height };
}

async function closeAd(phone) {
  if ((await phone.game("ads state")).startsWith("ok none")) return false;
  const close = await waitFor(phone, "the ad's close button", () => locate(phone, kAdClose), 30);
  await phone.page.touchscreen.tap(close.x, close.y);
  await waitFor(phone, "the ad to close", async () => (await phone.game("ads state")).startsWith("ok none"), 10);
  return true;
}

async function waitForScene(phone, what, answer, seconds) {
  return waitFor(phone, what, async () => {
    await closeAd(phone);
    return (await phone.game("scene")) === answer;
  }, seconds);
}

// Touch points, as the DevTools protocol takes them: a start or a move names the fingers down
// (those already down stay), an end names the fingers lifted (none: every finger).
async function fingers(phone, type, points) {
  await phone.cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })),
  });
}

const number = (answer) => Number(String(answer).replace(/^ok /, ""));

function gameTime(answer) {
  const match = /game time ([\d.]+) s/.exec(answer);
  return match ? Number(match[1]) : NaN;
}

async function setHidden(phone, hidden) {
  await phone.page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The first tap asks for full screen and the landscape lock, once; the lock refused is silent.
async function firstTapAsksForTheScreen(phone) {
  await phone.page.touchscreen.tap(6, 6);
  await sleep(300);
  await phone.page.touchscreen.tap(6, 6);
  await sleep(300);
  const asked = await phone.page.evaluate(() => ({ ...window.__asked, page: window.busgame.page }));
  check(asked.fullScreen === 1, `the first tap asks for full screen, once (${asked.fullScreen})`);
  check(JSON.stringify(asked.lock) === '["landscape"]', "then for a landscape lock, once: " + JSON.stringify(asked.lock));
  check(asked.page.landscapeLocked === false && phone.errors.length === 0,
    "the lock refused, the page goes on without a word" + (phone.errors.length ? ": " + phone.errors.join(" | ") : ""));
}

// Hidden is the app in the background: sound and game clock hold; shown again is its return,
// where the app-open ad shows.
async function hiddenIsTheBackground(phone) {
  await setHidden(phone, true);
  const away = await phone.game("app-pause");
  check(away.startsWith("ok on"), "the page hidden puts the app in the background: " + away.split("\n")[0]);
  await sleep(1200);
  const later = await phone.game("app-pause");
  check(gameTime(later) === gameTime(away), `the game clock stands still while hidden (${gameTime(away)} s, ${gameTime(later)} s)`);
  check((await phone.game("sounds")).includes("all paused"), "every sound holds while hidden");
  await setHidden(phone, false);
  check((await phone.game("app-pause")).startsWith("ok off"), "shown again, the app is back");
  const appOpen = await waitFor(phone, "the app-open ad on the return", async () => {
    const state = await phone.game("ads state");
    return state.startsWith("ok none") ? null : state.split("\n")[0];
  }, 5).catch(() => "ok none");
  check(appOpen === "ok appOpen", "the return shows the app-open ad: " + appOpen);
  await closeAd(phone);
  await phone.page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: true })));
  check((await phone.game("app-pause")).startsWith("ok on"), "the page closed or frozen (pagehide) is the background too");
  await phone.page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pageshow", { persisted: true })));
  check((await phone.game("app-pause")).startsWith("ok off"), "and its pageshow the return");
  await sleep(500);
  await closeAd(phone);
}

// Offline, the connectivity panel tells the player so at a scene start; PLAY OFFLINE goes on.
async function playOnOffline(phone) {
  const button = await locate(phone, "NoInterNet/NoInternetPopup/PlayOfflineButton");
  if (!button) return false;
  await phone.page.touchscreen.tap(button.x, button.y);
  await waitFor(phone, "the panel to go", async () => (await phone.game("get object:NoInternetPopup")) === "ok inactive", 5);
  return true;
}

async function startCityLevel(phone, { offline = false } = {}) {
  await phone.game("pref-set SelectedMode int 1");
  await phone.game("pref-set SelectedLevel int 0");
  check((await phone.game("load City")).startsWith("ok"), "loads the city");
  let told = false;
  const start = await waitFor(phone, "START ENGINE", async () => {
    await closeAd(phone);
    if (offline && (await playOnOffline(phone))) told = true;
    return locate(phone, "Canvas/StartEngineButton");
  }, 60);
  if (offline) check(told, "offline, the city tells the player, and PLAY OFFLINE goes on");
  await sleep(500);
  await phone.page.touchscreen.tap(start.x, start.y);
  await waitFor(phone, "GAS", () => locate(phone, kGas), 30);
  await sleep(800);  // the HUD ends its fade
}

// GAS held with one finger while another steers: the arrows, then the wheel.
async function twoFingersAtOnce(phone) {
  const gas = { ...(await locate(phone, kGas)), id: 1 };
  const left = { ...(await locate(phone, "Canvas/ControllerButtons/Arrows/Left")), id: 2 };
  await fingers(phone, "touchStart", [gas]);
  await sleep(300);
  await fingers(phone, "touchStart", [left]);
  await sleep(1500);
  const steer = number(await phone.game("get VehicleController.steerInput"));
  const speed = number(await phone.game("get VehicleController.speed"));
  check(steer < -0.5 && speed > 2, `GAS and LEFT held together: steering ${steer.toFixed(2)}, ${speed.toFixed(1)} km/h`);
  await fingers(phone, "touchEnd", [left]);  // LEFT lifted, GAS still down
  await sleep(1000);
  const straight = number(await phone.game("get VehicleController.steerInput"));
  const faster = number(await phone.game("get VehicleController.speed"));
  check(Math.abs(straight) < 0.1 && faster > speed, `LEFT lifted: straight on (${straight.toFixed(2)}) and GAS still pulls (${faster.toFixed(1)} km/h)`);

  await phone.game("call GameplayManager.ControllerSelection 2");
  const wheel = await waitFor(phone, "the wheel", () => locate(phone, "Canvas/ControllerButtons/SteeringWheel"), 5);
  const onWheel = { x: wheel.x + 25, y: wheel.y, id: 3 };
  await fingers(phone, "touchStart", [onWheel]);
  await fingers(phone, "touchMove", [{ ...gas, x: gas.x - 6 }, onWheel]);  // the GAS thumb shifts
  await sleep(800);
  const turned = number(await phone.game("get VehicleController.steerInput"));
  check(turned > 0.2, `GAS held while a finger turns the wheel right: steering ${turned.toFixed(2)}`);
  await fingers(phone, "touchEnd", []);
  await phone.game("call GameplayManager.ControllerSelection 1");
}

// Tilt: refused while no sensor has spoken (a desktop), then steering by the sensor's angles.
async function tiltSteering(phone) {
  await phone.game("call GameplayManager.ControllerSelection 3");
  check((await phone.game("get GameplayManager.tiltSteering")) === "ok inactive" &&
        (await phone.game("get GameplayManager.steeringArrows")) === "ok active",
    "tilt with no sensor keeps the arrows on screen");
  check((await phone.game('get "Tilt Notice/Strip" Text.text')) === "ok " + kNoTilt, "and says why");
  await phone.cdp.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 30, gamma: 30 });
  await waitFor(phone, "a tilt reading", () => phone.page.evaluate(() => window.busgame.page.tiltReadings > 0), 10);
  const expected = await phone.page.evaluate(() => {
    const angle = ((screen.orientation && screen.orientation.angle) || 0) * Math.PI / 180;
    const r = Math.PI / 180;
    return Math.sin(30 * r) * Math.cos(30 * r) * Math.cos(angle) + Math.sin(30 * r) * Math.sin(angle);
  });
  const tilt = number(await phone.game("tilt"));
  check(Math.abs(tilt - expected) < 0.01, `the sensor's angles read as a sideways tilt of ${tilt.toFixed(3)} (expected ${expected.toFixed(3)})`);
  await phone.game("call GameplayManager.ControllerSelection 3");
  check((await phone.game("get GameplayManager.tiltSteering")) === "ok active", "with the sensor, tilt is chosen");
  await sleep(800);
  const steer = number(await phone.game("get VehicleController.steerInput"));
  check(steer > 0.3, `tilted right, the bus steers right: ${steer.toFixed(2)}`);
  await phone.cdp.send("DeviceOrientation.clearDeviceOrientationOverride");
  await phone.game("call GameplayManager.ControllerSelection 1");
}

// The notch on the left and the gesture bar below: the HUD moves clear of them at once.
async function safeAreaMovesTheHud(phone) {
  const before = { pause: await locate(phone, "Canvas/TopUI/Pause"), gas: await locate(phone, kGas) };
  await phone.cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { left: 44, top: 0, right: 0, bottom: 21 } });
  const answer = await waitFor(phone, "the safe area", async () => {
    const a = await phone.game("device safe-area");
    return a !== "ok 0 0 0 0" ? a : null;
  }, 5).catch(() => "none");
  const [left, top, right, bottom] = answer.replace(/^ok /, "").split(" ").map(Number);
  check(Math.abs(left - 44 / 844) < 1e-3 && top === 0 && right === 0 && Math.abs(bottom - 21 / 390) < 1e-3,
    "the browser's safe-area insets reach the game: " + answer);
  await sleep(200);
  const after = { pause: await locate(phone, "Canvas/TopUI/Pause"), gas: await locate(phone, kGas) };
  check(after.pause.x - before.pause.x > 30, `the pause button moves clear of the notch (${before.pause.x.toFixed(0)} -> ${after.pause.x.toFixed(0)} px)`);
  check(before.gas.y - after.gas.y > 10, `GAS moves above the gesture bar (${before.gas.y.toFixed(0)} -> ${after.gas.y.toFixed(0)} px)`);
  await phone.page.screenshot({ path: path.join(shotsDir, "safe-area-notch-left.png") });
  await phone.cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: {} });
}

// Portrait shows the cover; a resize lays the HUD out again at once.
async function portraitAndResize(phone) {
  const gas = await locate(phone, kGas);
  const fromRight = kViewport.width - gas.x;
  await phone.page.setViewportSize({ width: 390, height: 844 });
  await sleep(600);
  check(await phone.page.isVisible("#turn"), 'held in portrait, the "turn your phone" screen covers the game');
  await phone.page.screenshot({ path: path.join(shotsDir, "portrait-turn-your-phone.png") });
  await phone.page.setViewportSize({ width: 915, height: 412 });
  await sleep(400);
  check(!(await phone.page.isVisible("#turn")), "turned back, the game shows again");
  const moved = await locate(phone, kGas);
  const ratio = (915 - moved.x) / fromRight;
  check(Math.abs(ratio - 412 / 390) < 0.04, `a resize lays the HUD out again at once: GAS ${fromRight.toFixed(0)} -> ${(915 - moved.x).toFixed(0)} px from the right edge (x${ratio.toFixed(3)})`);
  await phone.page.setViewportSize(kViewport);
  await sleep(300);
}

// The fun scene's haptic pulse runs the phone's motor.
async function hapticsVibrate(phone) {
  check((await phone.game("load Fun")).startsWith("ok"), "loads the fun scene");
  await sleep(1500);
  await closeAd(phone);
  const before = Number((await phone.game("haptics")).slice(3));
  await phone.game("call FunSceneManager.MediumImpact");
  const pulses = Number((await phone.game("haptics")).slice(3));
  const vibrations = await phone.page.evaluate(() => window.__asked.vibrate);
  check(pulses === before + 1 && JSON.stringify(vibrations) === "[40]",
    `a haptic pulse vibrates the phone: navigator.vibrate(${JSON.stringify(vibrations)})`);
}

// The swipe puzzle takes a drag from one finger while another rests on a button.
async function swipeWithAnotherFingerDown(phone) {
  check((await phone.game("load GameParking")).startsWith("ok"), "loads the parking-jam board");
  await sleep(1500);
  await closeAd(phone);
  const loads = async () => ((await phone.game("log")).match(/"GameParking" loaded/g) || []).length;
  const loadsBefore = await loads();
  const retry = { ...(await waitFor(phone, "RETRY", () => locate(phone, "Canvas/GameUI/Retry"), 10)), id: 1 };
  const board = { x: kViewport.width * 0.5, y: kViewport.height * 0.7, id: 2 };
  await fingers(phone, "touchStart", [retry]);
  await fingers(phone, "touchStart", [board]);
  for (let step = 1; step <= 6; ++step) {
    await fingers(phone, "touchMove", [{ ...board, y: board.y - step * 30 }]);
  }
  await fingers(phone, "touchEnd", [{ ...board, y: board.y - 180 }]);
  const offRetry = { ...retry, x: board.x, y: board.y };
  await fingers(phone, "touchMove", [offRetry]);  // off RETRY before it lifts
  await fingers(phone, "touchEnd", [offRetry]);
  await sleep(300);
  const log = await phone.game("log");
  check(/swipe: up at/.test(log), "a second finger's drag is a swipe while the first rests on RETRY");
  check((await loads()) === loadsBefore, "and RETRY, slid off before the lift, did not restart the board");
}

async function aPhonesLifecycle(browser, address) {
  const phone = await openPhone(browser, address + "?prefs=:memory:&sw=off");
  await waitForScene(phone, "the menu", "ok 1 UI", 40);
  await closeAd(phone);
  await firstTapAsksForTheScreen(phone);
  await hiddenIsTheBackground(phone);
  await startCityLevel(phone);
  await twoFingersAtOnce(phone);
  await tiltSteering(phone);
  await safeAreaMovesTheHud(phone);
  await portraitAndResize(phone);
  await hapticsVibrate(phone);
  await swipeWithAnotherFingerDown(phone);
  check(phone.errors.length === 0, "no error in the browser's console" + (phone.errors.length ? ": " + phone.errors.join(" | ") : ""));
  await phone.context.close();
}

// Installed (display mode standalone): loaded once, it starts and plays with the network gone;
// a new build served is taken at the next start, and the old build's cache goes.
// The player closes the game and opens it again.
async function startAgain(phone, url) {
  await phone.page.goto("about:blank");
  await phone.page.goto(url);
  await phone.page.evaluate(() => window.busgame.ready);
}

async function installedAndOffline(browser, address, copyDir) {
  const url = address + "?prefs=:memory:";
  let phone = await openPhone(browser, url, { standIns: false });
  const first = await phone.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
    for (let i = 0; i < 100 && !window.busgame.build; ++i) await new Promise((r) => setTimeout(r, 100));
    return { build: window.busgame.build, caches: await caches.keys(), controlled: !!navigator.serviceWorker.controller,
             standalone: matchMedia("(display-mode: standalone)").matches };
  });
  check(first.standalone, "the page runs as the installed app (display mode standalone)");
  check(first.controlled && first.caches.includes("busgame-" + first.build),
    `the service worker keeps build ${first.build}: ${first.caches.join(", ")}`);
  const manifest = await phone.page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  await waitForScene(phone, "the menu", "ok 1 UI", 40);
  await sleep(800);
  await phone.page.screenshot({ path: path.join(shotsDir, "installed-start.png") });
  check(manifest.display === "fullscreen" && manifest.orientation === "landscape" &&
        manifest.icons.some((icon) => icon.sizes === "512x512"), "the manifest: full screen, landscape, icons");

  await phone.context.setOffline(true);
  await startAgain(phone, url);
  const offline = await phone.page.evaluate(async () => {
    let reached = true;
    try {
      await fetch("not-kept.txt?" + Date.now());
    } catch {
      reached = false;  // the network is gone: only the kept files answer
    }
    return { reached, isolated: self.crossOriginIsolated };
  });
  phone.errors.splice(0);  // the probe's own failed load
  check(!offline.reached && offline.isolated,
    `offline, the page starts from the kept files, threads and all (server reached ${offline.reached}, isolated ${offline.isolated})`);
  // The game hears of it as a phone's browser tells it (navigator.onLine).
  await phone.game("net off");
  await waitForScene(phone, "the menu offline", "ok 1 UI", 40);
  await sleep(800);
  await phone.page.screenshot({ path: path.join(shotsDir, "installed-offline-start.png") });
  check(await playOnOffline(phone), "offline, the menu tells the player, and PLAY OFFLINE goes on");
  await startCityLevel(phone, { offline: true });
  const gas = { ...(await locate(phone, kGas)), id: 1 };
  await fingers(phone, "touchStart", [gas]);
  const speed = await waitFor(phone, "10 km/h offline", async () => {
    const kmh = number(await phone.game("get VehicleController.speed"));
    return kmh > 10 ? kmh : null;
  }, 40).catch(() => 0);
  await fingers(phone, "touchEnd", []);
  check(speed > 10, `offline, a level plays: GAS to ${speed.toFixed(1)} km/h`);
  await phone.page.screenshot({ path: path.join(shotsDir, "installed-offline-driving.png") });
  check(phone.errors.length === 0, "offline: no error in the browser's console" + (phone.errors.length ? ": " + phone.errors.join(" | ") : ""));

  // A new build on the server: the next start with the network runs it.
  const next = "next" + first.build.slice(4);
  for (const file of ["build.json", "sw.js"]) {
    const at = path.join(copyDir, file);
    writeFileSync(at, readFileSync(at, "utf8").split(first.build).join(next));
  }
  await phone.context.setOffline(false);
  await startAgain(phone, url);
  // The worker's update check comes up to a minute after the start in headless Chromium.
  const caches = await waitFor(phone, "the new build kept", async () => {
    const keys = await phone.page.evaluate(() => caches.keys());
    return keys.length === 1 && keys[0] === "busgame-" + next ? keys : null;
  }, 100).catch(async () => phone.page.evaluate(() => caches.keys()));
  check(caches.length === 1 && caches[0] === "busgame-" + next, "the new build's files are kept, the old ones dropped: " + caches.join(", "));
  await startAgain(phone, url);
  const build = await waitFor(phone, "the build shown", () => phone.page.evaluate(() => window.busgame.build), 10).catch(() => "none");
  check(build === next, `the next start runs the new build (${build})`);
  await phone.context.close();
}

const { server, address } = await startServer(pageDir);
// The installed game is served from a copy, so that a new build can be put in its place.
const copyDir = mkdtempSync(path.join(os.tmpdir(), "busgame-installed-"));
cpSync(pageDir, copyDir, { recursive: true });
const installed = await startServer(copyDir);
let browser = await launch();
try {
  await aPhonesLifecycle(browser, address);
  await browser.close();
  // The emulated display mode of an installed web app: 3 is "standalone".
  browser = await launch(["--blink-settings=displayModeOverride=3"]);
  await installedAndOffline(browser, installed.address, copyDir);
} catch (error) {
  check(false, "the phone-app run: " + error.message);
} finally {
  await browser.close();
  server.kill();
  installed.server.kill();
  rmSync(copyDir, { recursive: true, force: true });
}
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);
