// The page around the game: checks what the browser can do, shows the download's progress,
// turns the page's address into the game's command line, and hands scripts in the page the
// game's automation console as window.busgame.console(line), a promise of the answer line.
//
// Address options: ?args=--device-memory%201000 (any command-line options, split on spaces),
// ?prefs=:memory: (the preference store), ?clock=script (no frame passes but through the
// console's advance or frames, as with --headless --script).
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");
  const canvas = document.getElementById("canvas");

  const timings = { pageStart: performance.now() };
  let resolveReady;
  let rejectReady;
  const ready = new Promise((resolve, reject) => {
    resolveReady = resolve;
    rejectReady = reject;
  });

  function fail(message) {
    cover.classList.add("failed");
    cover.style.display = "flex";
    statusLine.textContent = message;
    rejectReady(new Error(message));
  }

  // A wasm module whose second function ends in return_call: valid only with tail calls.
  const kTailCallProbe = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f,
    0x03, 0x03, 0x02, 0x00, 0x00, 0x0a, 0x0b, 0x02, 0x04, 0x00, 0x41, 0x00, 0x0b, 0x04, 0x00,
    0x12, 0x00, 0x0b,
  ]);

  // What the browser lacks of what the game needs, in words a player can act on; "" for nothing.
  function missingFeatures() {
    const missing = [];
    if (typeof WebAssembly !== "object") {
      return "This browser cannot run WebAssembly. Please open the game in a current Chrome, Edge, Firefox or Safari.";
    }
    const probe = document.createElement("canvas");
    if (!probe.getContext("webgl2")) missing.push("WebGL 2 (3D graphics)");
    if (typeof SharedArrayBuffer === "undefined" || !self.crossOriginIsolated) {
      missing.push("WebAssembly threads (the page must come from https or localhost, with its cross-origin isolation headers)");
    }
    let tailCalls = false;
    try {
      tailCalls = WebAssembly.validate(kTailCallProbe);
    } catch (error) {
      tailCalls = false;
    }
    if (!tailCalls) missing.push("WebAssembly tail calls (Chrome 112 or later)");
    if (missing.length === 0) return "";
    return "This browser lacks what the game needs: " + missing.join("; ") + ".";
  }

  // The address's options as the game's command line.
  function commandLine() {
    const params = new URLSearchParams(location.search);
    const args = ["--content", "/content"];
    if (params.has("prefs")) args.push("--prefs", params.get("prefs"));
    if (params.has("clock")) args.push("--clock", params.get("clock"));
    const extra = (params.get("args") || "").trim();
    if (extra) args.push(...extra.split(/\s+/));
    return args;
  }

  // Download progress of the program and the packed content, as one bar.
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = progress.wasm[0] + progress.data[0];
    const total = Math.max(progress.wasm[1] + progress.data[1], 1);
    fill.style.width = Math.min(100, (100 * done) / total).toFixed(1) + "%";
    statusLine.textContent = "Loading " + (done / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB";
  }

  async function fetchWithProgress(url, slot) {
    const answer = await fetch(url);
    if (!answer.ok) throw new Error(url + ": the server answered " + answer.status);
    const total = Number(answer.headers.get("Content-Length")) || 0;
    progress[slot][1] = total;
    const reader = answer.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      progress[slot][0] = received;
      if (received > progress[slot][1]) progress[slot][1] = received;
      showProgress();
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  function guardPage() {
    const stop = (event) => event.preventDefault();
    document.addEventListener("contextmenu", stop);
    document.addEventListener("selectstart", stop);
    document.addEventListener("gesturestart", stop);
    document.addEventListener("dblclick", stop);
    // A page zoom by two fingers, or the browser's pull to refresh.
    document.addEventListener("touchmove", (event) => {
      if (event.touches.length > 1 || event.target !== canvas) event.preventDefault();
    }, { passive: false });
    canvas.addEventListener("touchstart", () => canvas.focus(), { passive: true });
  }

  function askConsole(line) {
    return ready.then(() => Module.ccall("busgame_console", "string", ["string"], [String(line)]));
  }

  window.busgame = { ready, timings, console: askConsole };

  const lacking = missingFeatures();
  if (lacking) {
    fail(lacking);
    return;
  }
  guardPage();

  window.Module = {
    canvas,
    arguments: commandLine(),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      // The content package reports "Downloading data... (loaded/total)".
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (match) {
        progress.data = [Number(match[1]), Number(match[2])];
        showProgress();
      }
    },
    onAbort: (what) => fail("The game stopped: " + what + ". Reload the page to start again."),
    onRuntimeInitialized: () => {
      timings.runtimeReady = performance.now();
    },
  };

  window.addEventListener("error", (event) => fail("The game stopped: " + event.message));

  fetchWithProgress("busgame.wasm", "wasm")
    .then((bytes) => {
      Module.wasmBinary = bytes;
      const script = document.createElement("script");
      script.src = "busgame.js";
      script.onerror = () => fail("busgame.js could not be loaded. Reload the page to try again.");
      document.body.appendChild(script);
      waitForFirstFrame();
    })
    .catch((error) => fail("The game could not be downloaded (" + error.message + "). Reload the page to try again."));

  // The first frame is drawn on the first animation frame after main() handed over its loop.
  function waitForFirstFrame() {
    const check = () => {
      if (timings.runtimeReady === undefined) {
        requestAnimationFrame(check);
        return;
      }
      requestAnimationFrame(() => {
        timings.firstFrame = performance.now();
        cover.style.display = "none";
        resolveReady();
      });
    };
    requestAnimationFrame(check);
  }
})();
