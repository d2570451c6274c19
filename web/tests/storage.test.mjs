// Saved progress in the phone's browser: what the game writes survives a reload, a closed and
// reopened browser and a browser killed while the game writes; a damaged store is moved aside
// and kept; storage the browser refuses leaves the game playing on values in memory and tells
// the player once.
//
//   node storage.test.mjs PAGE_DIR OUT_DIR [KILLS]
//
// KILLS (default 50) is how many times the kill check kills the browser (SIGKILL to its
// process group) at a random moment of the game's writes.
import { spawn, execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { findChromium, kChromiumArgs, startServer, sleep } from "./harness.mjs";

const [pageDir, outDir, killsArgument] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: node storage.test.mjs PAGE_DIR OUT_DIR [KILLS]");
  process.exit(2);
}
const kKills = Number(killsArgument || 50);
mkdirSync(outDir, { recursive: true });

const kPhone = {
  viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1,
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/156.0 Mobile Safari/537.36",
};
// The page's promise: a write the game committed is in the browser's storage a second later.
const kSyncWindowMs = 1000;
// Where the page keeps the game's folder (web/page-storage.js).
const kDatabase = "busgame-saved";
const kStoreName = "prefs.sqlite";
let failures = 0;
const figures = {};

function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) ++failures;
}



async function waitFor(what, probe, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await probe();
    if (answer) return answer;
    if (Date.now() > until) throw new Error("timed out waiting for " + what);
    await sleep(100);
  }
}

// The game on `page`, opened at `query`; its console as a function of one line.
async function openGame(page, address, query = "") {
  await page.goto(address + query);
  await page.evaluate(() => window.busgame.ready);
  return (line) => page.evaluate((l) => window.busgame.console(l), line);
}

// What the browser's copy of the game's folder holds, read from a page of the game's origin
// that does not start the game: name -> bytes (base64). Empty when there is no copy yet.
async function storedFolder(page, address) {
  await page.goto(address + "page-storage.js");
  return page.evaluate(async (name) => {
    if (!(await indexedDB.databases()).some((d) => d.name === name)) return {};
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const files = {};
    await new Promise((resolve, reject) => {
      const transaction = db.transaction("files", "readonly");
      const store = transaction.objectStore("files");
      const names = store.getAllKeys();
      const contents = store.getAll();
      transaction.oncomplete = () => {
        names.result.forEach((key, i) => {
          let text = "";
          for (const byte of new Uint8Array(contents.result[i])) text += String.fromCharCode(byte);
          files[key] = btoa(text);
        });
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
    return files;
  }, kDatabase);
}

// SQLite's own verdict on stores written out as files: "ok" or its findings, per file.
function integrity(files) {
  const script = "import sqlite3, sys\n" +
    "for f in sys.argv[1:]:\n" +
    "    db = sqlite3.connect('file:' + f + '?mode=ro', uri=True)\n" +
    "    print(' / '.join(r[0] for r in db.execute('PRAGMA integrity_check')))\n";
  return execFileSync("python3", ["-c", script, ...files]).toString().trim().split("\n");
}

// A full-screen ad holds the game until it is closed; the tests close it from the console.
async function closeAd(game) {
  if (!(await game("ads state")).startsWith("ok none")) await game("ads close");
}

async function waitForMenu(game) {
  await waitFor("the menu", async () => {
    await closeAd(game);
    return (await game("scene")) === "ok 1 UI";
  }, 30);
}

// Taps the shown element `name` as a finger would, once it has stopped sliding in.
async function tap(page, game, name) {
  const where = async () => {
    await closeAd(game);
    const match = /^ok ([\d.]+) ([\d.]+)$/.exec(await game("locate " + name));
    return match ? { x: Number(match[1]) * kPhone.viewport.width, y: Number(match[2]) * kPhone.viewport.height } : null;
  };
  let at = await waitFor(name, where, 20);
  for (;;) {
    await sleep(400);
    const still = await where();
    if (still && Math.abs(still.x - at.x) < 1 && Math.abs(still.y - at.y) < 1) break;
    at = still || at;
  }
  await page.touchscreen.tap(at.x, at.y);
}

// A player with coins buys the next bus in the garage; the level progress is written as the
// win menu writes it. Returns what the store must hold from now on.
async function buyABus(page, game) {
  await game("pref-set FirstLaunch int 0");  // a returning player
  await game("pref-set PlayerName string Ana");
  await game("pref-set Coins int 48250");
  await waitForMenu(game);
  await tap(page, game, "Canvas/UnlockEverythingMenu/Close");  // the offer that opens the menu
  await tap(page, game, "Canvas/MainMenu/Play");
  await tap(page, game, "Canvas/GarageMenu/Next");
  await tap(page, game, "Canvas/GarageMenu/Buy");
  await waitFor("the bus bought", async () => (await game("pref Bus1")) === "ok 1", 10);
  await game("pref-set UnlockLevelPickDrop int 6");
  await game("pref-set Level5FinishedPickDrop int 1");
  const coins = (await game("pref Coins")).slice(3);
  check(Number(coins) < 48250, "the bus is paid for with coins: " + coins + " left");
  return [["Coins", "int", coins], ["Bus1", "int", "1"], ["UnlockLevelPickDrop", "int", "6"],
    ["Level5FinishedPickDrop", "int", "1"], ["PlayerName", "string", "Ana"]];
}

async function progressHolds(game, what, values) {
  const read = [];
  for (const [key, , value] of values) read.push([key, await game("pref " + key), "ok " + value]);
  const wrong = read.filter(([, got, want]) => got !== want);
  check(wrong.length === 0, what + (wrong.length ? ": " + wrong.map((w) => w.join(" ")).join("; ") : ""));
}

// Written progress survives a reload at once (the page's hide sends the copy), a closed and
// reopened browser, and a browser that quits a sync window after the last write.
async function progressSurvives(address) {
  const profile = mkdtempSync(path.join(os.tmpdir(), "busgame-profile-"));
  const launch = () => chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: kChromiumArgs, ...kPhone,
  });
  let context = await launch();
  let page = context.pages()[0] || (await context.newPage());
  let game = await openGame(page, address);
  figures.store_load_ms = Math.round(await page.evaluate(() => Module.busgameStorage.stats.loadMs));
  const progress = await buyABus(page, game);
  await page.reload();
  await page.evaluate(() => window.busgame.ready);
  await progressHolds(game, "coins, the bought bus and the unlocked level survive a reload right after the writes", progress);
  check((await game('get object:"Saving Notice"')).startsWith("error"), "no saving notice while storage works");

  // A second tab of the game plays on what was saved and keeps nothing: its copies would
  // overwrite the first tab's progress.
  const second = await context.newPage();
  const secondGame = await openGame(second, address);
  await progressHolds(secondGame, "a second tab starts on the saved progress", progress);
  await secondGame("pref-set Coins int 1");
  await waitFor("the second tab's saving notice", async () => (await secondGame('get object:"Saving Notice"')) === "ok active", 10);
  await sleep(kSyncWindowMs);
  await second.close();
  await page.reload();
  await page.evaluate(() => window.busgame.ready);
  await progressHolds(game, "the second tab's writes leave the first tab's progress alone", progress);

  // Closed by the player (the tab, then the browser) right after a write.
  const spent = [["Coins", "int", "13250"], ...progress.slice(1)];
  await game("pref-set Coins int 13250");
  await page.close();
  await context.close();
  context = await launch();
  page = context.pages()[0] || (await context.newPage());
  game = await openGame(page, address);
  await progressHolds(game, "the progress survives the browser closed right after a write", spent);

  // The browser shut down without a word to the page, a sync window after the write.
  await game("pref-set Coins int 13300");
  const stats = await waitFor("the copy", () => page.evaluate(() => {
    const s = Module.busgameStorage.stats;
    return s.copies > 0 && s.lastLatencyMs !== null ? s : null;
  }), 5);
  await sleep(kSyncWindowMs);
  await context.close();
  context = await launch();
  page = context.pages()[0] || (await context.newPage());
  game = await openGame(page, address);
  await progressHolds(game, "the progress survives the browser shut down a second after a write",
    [["Coins", "int", "13300"], ...progress.slice(1)]);
  figures.copy_latency_ms = Math.round(stats.lastLatencyMs);
  figures.copy_bytes = stats.lastBytes;
  await context.close();
  return profile;
}

// A store the browser kept but SQLite cannot read is moved aside, kept (in the browser's copy
// too) and replaced by a fresh store.
async function damagedStoreIsKept(address, profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: kChromiumArgs, ...kPhone,
  });
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(address + "page-storage.js");
  const damage = "SQLite format 3\0" + "x".repeat(4080);
  await page.evaluate(async ([name, file, text]) => {
    const db = await new Promise((resolve) => {
      const request = indexedDB.open(name);
      request.onsuccess = () => resolve(request.result);
    });
    await new Promise((resolve) => {
      const transaction = db.transaction("files", "readwrite");
      transaction.objectStore("files").put(new TextEncoder().encode(text), file);
      transaction.oncomplete = resolve;
    });
    db.close();
  }, [kDatabase, kStoreName, damage]);
  let game = await openGame(page, address);
  check((await game("pref Coins")) === "ok absent", "a damaged store gives way to a fresh one");
  await game("pref-set Coins int 5");
  await page.reload();
  await page.evaluate(() => window.busgame.ready);
  game = (line) => page.evaluate((l) => window.busgame.console(l), line);
  const folder = await storedFolder(page, address);
  const aside = Object.keys(folder).filter((name) => name.startsWith(kStoreName + ".corrupt-"));
  check(aside.length === 1 && Buffer.from(folder[aside[0]], "base64").toString("latin1") === damage,
    "the damaged store is kept, unchanged, beside the fresh one: " + Object.keys(folder).join(", "));
  game = await openGame(page, address);
  check((await game("pref Coins")) === "ok 5", "the fresh store keeps what was written after the damage");
  await context.close();
}

// Storage the browser refuses, stubbed in the page before the game starts: the game plays on
// in memory and tells the player once. `heals` takes the stub away again afterwards.
const kRefusals = [
  { name: "no IndexedDB", stub: () => Object.defineProperty(window, "indexedDB", { get: () => undefined }) },
  {
    name: "private mode (opening refused)",
    stub: () => {
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException("The user denied permission to access the database.", "SecurityError");
          if (request.onerror) request.onerror();
        });
        return request;
      };
    },
  },
  {
    name: "storage full",
    stub: () => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    },
    heal: () => { IDBObjectStore.prototype.put = window.realPut; },
  },
];

async function refusedStorageKeepsPlaying(browser, address) {
  for (const refusal of kRefusals) {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    await page.addInitScript(refusal.stub);
    const game = await openGame(page, address);
    await game("pref-set Coins int 700");
    await game("pref-set Bus2 int 1");
    check((await game("pref Coins")) === "ok 700" && (await game("pref Bus2")) === "ok 1",
      refusal.name + ": the game reads back what it wrote");
    await waitFor("the saving notice", async () => (await game('get object:"Saving Notice"')) === "ok active", 10);
    await page.screenshot({ path: path.join(outDir, "storage-refused-" + refusal.name.split(" ")[0] + ".png") });
    await game("pref-set Coins int 800");
    await sleep(2500);  // a retry later
    const told = (await game("log")).split("\n").filter((line) => line.includes("player told")).length;
    check(told === 1, `${refusal.name}: the player is told once (${told})`);
    await waitForMenu(game);
    check(true, refusal.name + ": the game plays on to the menu");
    if (refusal.heal) {
      await page.evaluate(refusal.heal);
      await waitFor("the copy after the retry", () => page.evaluate(() => Module.busgameStorage.problem() === null), 10);
      await page.reload();
      await page.evaluate(() => window.busgame.ready);
      check((await game("pref Coins")) === "ok 800", refusal.name + ": what was kept is saved once the browser takes it");
    }
    await context.close();
  }
}

// One Chromium of our own on `profile`, reachable by the browser-automation protocol, in a
// process group of its own so that a kill takes every process of it at once.
async function startOwnChromium(profile) {
  const child = spawn(findChromium(), ["--headless", "--enable-unsafe-swiftshader", ...kChromiumArgs,
    "--no-default-browser-check", "--password-store=basic", "--use-mock-keychain",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    // As the automation client does for root, whom Chromium's sandbox refuses.
    ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
    "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"], {
    detached: true, stdio: ["ignore", "ignore", "pipe"],
  });
  const endpoint = await new Promise((resolve, reject) => {
    let text = "";
    child.stderr.on("data", (chunk) => {
      text += chunk;
      const match = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (match) resolve(match[1]);
    });
    child.on("exit", (code) => reject(new Error("Chromium stopped with " + code + ": " + text.slice(-400))));
  });
  child.stderr.resume();
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || (await context.newPage());
  await page.setViewportSize(kPhone.viewport);
  const gone = new Promise((resolve) => child.on("exit", resolve));
  return { child, browser, page, gone };
}

// The game's page after a kill. A page whose start fails for want of one of its files (a thread's
// script the browser, busy with its recovery, did not fetch) is started once more, and told.
let restarts = 0;
async function startAfterKill(page, address, round) {
  const said = [];
  const listen = (message) => said.push(message.text());
  page.on("console", listen);
  try {
    return await openGame(page, address, "?clock=script");
  } catch (error) {
    ++restarts;
    console.log(`note round ${round}: the page did not start (${error.message.split("\n")[0]}); ` +
      `its console: ${said.slice(-4).join(" | ")}; starting it again`);
    return await openGame(page, address, "?clock=script");
  } finally {
    page.off("console", listen);
  }
}

// The browser is killed at a random moment while the game commits writes as fast as it can; at
// the next start the store must pass SQLite's integrity check, hold every write committed a
// sync window before the kill, and hold nothing that was never written.
async function killedWhileWriting(address) {
  const profile = mkdtempSync(path.join(os.tmpdir(), "busgame-kills-"));
  const stores = path.join(outDir, "killed-stores");
  rmSync(stores, { recursive: true, force: true });
  mkdirSync(stores, { recursive: true });
  const started = Date.now();
  const problems = [];
  const snapshots = [];
  let written = 0;  // the last count asked for
  let committedWrites = 0;
  let lastKill = { commits: [], at: 0 };  // each count committed before the last kill, and when
  let longestLossMs = 0;  // how long before its kill the oldest write a kill lost was committed
  for (let round = 0; round <= kKills; ++round) {
    const own = await startOwnChromium(profile);
    try {
      const folder = await storedFolder(own.page, address);
      const names = Object.keys(folder);
      if (names.some((name) => name.includes(".corrupt-"))) problems.push(`round ${round}: a store was moved aside`);
      if (round > 0) {
        if (!folder[kStoreName]) {
          problems.push(`round ${round}: no store was kept`);
        } else {
          const file = path.join(stores, `round-${String(round).padStart(3, "0")}.sqlite`);
          writeFileSync(file, Buffer.from(folder[kStoreName], "base64"));
          snapshots.push(file);
        }
      }
      const game = await startAfterKill(own.page, address, round);
      const count = Number((await game("pref KillCount")).slice(3)) || 0;
      const note = await game("pref KillNote");
      const lost = lastKill.commits.filter(([value]) => value > count);
      if (lost.length) {
        const age = lastKill.at - lost[0][1];
        longestLossMs = Math.max(longestLossMs, age);
        if (age >= kSyncWindowMs) problems.push(`round ${round}: count ${count}, but ${lost[0][0]} was committed ${age} ms before the kill`);
      }
      if (count > written) problems.push(`round ${round}: count ${count} was never written (last ${written})`);
      // The note follows its count in a transaction of its own: a kill between them leaves the
      // note one behind.
      const notes = [count, count - 1].map((c) => (c > 0 ? `ok ${c}:` + "#".repeat(c % 300) : "ok absent"));
      if (round > 0 && !notes.includes(note)) problems.push(`round ${round}: the note "${note.slice(0, 40)}" does not go with count ${count}`);
      if (round === kKills) break;
      // Writes until the kill: each a committed transaction, a count and a note whose length
      // keeps changing, so that pages of the store grow and shrink.
      const commits = [];
      let n = count;
      const killAfter = 200 + Math.random() * 1400;
      const writing = (async () => {
        const begun = Date.now();
        for (;;) {
          const next = n + 1;
          written = Math.max(written, next);
          const a = await game(`pref-set KillCount int ${next}`);
          const b = await game(`pref-set KillNote string ${next}:` + "#".repeat(next % 300));
          if (a !== "ok" || b !== "ok") throw new Error("a write was refused: " + a + " / " + b);
          n = next;
          commits.push([n, Date.now()]);
          if (Date.now() - begun > killAfter + 5000) break;  // the kill did not come
        }
      })().catch(() => {});
      await sleep(killAfter);
      const killedAt = Date.now();
      process.kill(-own.child.pid, "SIGKILL");
      await writing;
      await own.gone;
      committedWrites += commits.length;
      lastKill = { commits, at: killedAt };
    } finally {
      if (own.child.exitCode === null && own.child.signalCode === null) process.kill(-own.child.pid, "SIGKILL");
      await own.browser.close().catch(() => {});
    }
  }
  const verdicts = integrity(snapshots);
  const damaged = verdicts.filter((verdict) => verdict !== "ok");
  figures.kills = kKills;
  figures.kill_writes = committedWrites;
  figures.kill_seconds = Math.round((Date.now() - started) / 100) / 10;
  figures.kill_longest_loss_ms = longestLossMs;
  figures.kill_page_restarts = restarts;
  check(problems.length === 0, `${kKills} kills of the browser while writing: no write older than ${kSyncWindowMs} ms lost, nothing unwritten read` +
    (problems.length ? "\n  " + problems.join("\n  ") : ""));
  check(snapshots.length === kKills && damaged.length === 0,
    `every store left by a kill passes SQLite's integrity check (${snapshots.length - damaged.length} of ${kKills})` +
    (damaged.length ? ": " + damaged.slice(0, 3).join(" | ") : ""));
  rmSync(profile, { recursive: true, force: true });
}

// A phone hides the browser before it kills it: the copy must begin at the hide, not a gather
// later, and the browser is killed as soon as it has landed.
async function hiddenThenKilled(address) {
  const profile = mkdtempSync(path.join(os.tmpdir(), "busgame-hidden-"));
  let own = await startOwnChromium(profile);
  let game = await openGame(own.page, address, "?clock=script");
  await sleep(500);  // the copies of the start's own writes are done
  const sent = Date.now();
  const begun = await own.page.evaluate(async () => {
    await window.busgame.console("pref-set Coins int 4242");
    const before = Module.busgameStorage.stats.begun;
    Object.defineProperty(document, "visibilityState", { get: () => "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    return Module.busgameStorage.stats.begun - before;
  });
  check(begun === 1, "the page being hidden begins the copy at once");
  await waitFor("the copy", () => own.page.evaluate(() => Module.busgameStorage.stats.begun === Module.busgameStorage.stats.copies), 5);
  process.kill(-own.child.pid, "SIGKILL");
  figures.hide_to_kill_ms = Date.now() - sent;
  await own.gone;
  await own.browser.close().catch(() => {});
  own = await startOwnChromium(profile);
  try {
    game = await openGame(own.page, address, "?clock=script");
    check((await game("pref Coins")) === "ok 4242", `a write copied when the page was hidden survives a kill ${figures.hide_to_kill_ms} ms later`);
  } finally {
    process.kill(-own.child.pid, "SIGKILL");
    await own.gone;
    await own.browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

const { server, address: root } = await startServer(pageDir);
const address = root.endsWith("/") ? root : root + "/";
const browser = await chromium.launch({ executablePath: findChromium(), args: kChromiumArgs });
const profiles = [];
try {
  const profile = await progressSurvives(address);
  profiles.push(profile);
  await damagedStoreIsKept(address, profile);
  await refusedStorageKeepsPlaying(browser, address);
  await hiddenThenKilled(address);
  await killedWhileWriting(address);
} catch (error) {
  check(false, "saved progress: " + error.message);
} finally {
  await browser.close();
  server.kill();
  for (const profile of profiles) rmSync(profile, { recursive: true, force: true });
}
writeFileSync(path.join(outDir, "storage-figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log("storage figures: " + JSON.stringify(figures));
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);
