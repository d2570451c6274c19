// The page as a phone's app: the page hidden is the app in the background; the first tap asks
// for full screen and a landscape lock; held in portrait, a "turn your phone" screen covers the
// game; the browser's safe-area insets reach the game's layout; the orientation sensor feeds tilt
// steering; and a service worker keeps the game's files for starts with no network.
//
// Address options: ?sw=off starts without the service worker (and drops one kept from before).
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  // What the page asked of the browser and what it answered, for tests and for a look from the
  // browser's console: window.busgame.page.
  const record = { fullScreenAsked: 0, landscapeAsked: 0, landscapeLocked: false, tiltReadings: 0,
                   tiltPermission: "not asked", safeArea: [0, 0, 0, 0],
                   hidden: document.visibilityState === "hidden" };

  // The game's hooks, once its runtime is up; before that a call is dropped (the game reads the
  // state it needs when it starts: the insets and the tilt are sent again then).
  let started = false;
  function call(name, ...args) {
    if (!started || typeof Module === "undefined" || typeof Module["_" + name] !== "function") return;
    Module["_" + name](...args);
  }

  // --- The app in the background --------------------------------------------------------------

  // Hidden (another app, the phone locked, the tab left or closed) holds the game as behind a
  // full-screen ad: sound, game clock and behaviours; shown again is the app's return.
  function setHidden(hidden) {
    if (hidden === record.hidden) return;
    record.hidden = hidden;
    call("busgame_app_pause", hidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", () => setHidden(document.visibilityState === "hidden"));
  window.addEventListener("pagehide", () => setHidden(true));
  window.addEventListener("pageshow", () => {
    if (document.visibilityState !== "hidden") setHidden(false);
  });

  // --- Held sideways ---------------------------------------------------------------------------

  const turn = document.createElement("div");
  turn.id = "turn";
  turn.innerHTML = '<div class="phone"></div><h1>turn your phone</h1><p>The game plays held sideways.</p>';
  const style = document.createElement("style");
  style.textContent = `
    #turn { position: fixed; inset: 0; display: none; flex-direction: column; align-items: center;
            justify-content: center; gap: 14px; background: #10161f; color: #e8edf3; z-index: 10;
            text-align: center; padding: 24px; box-sizing: border-box; }
    #turn h1 { margin: 0; font-size: 26px; letter-spacing: 1px; text-transform: uppercase; }
    #turn p { margin: 0; font-size: 15px; opacity: 0.8; }
    #turn .phone { width: 46px; height: 80px; border: 5px solid #f2b233; border-radius: 10px;
                   animation: busgame-turn 2.4s ease-in-out infinite; }
    @keyframes busgame-turn { 0%, 25% { transform: rotate(0deg); } 55%, 100% { transform: rotate(-90deg); } }
    body.portrait #turn { display: flex; }`;
  document.head.appendChild(style);
  document.body.appendChild(turn);

  // --- The notch and the rounded corners --------------------------------------------------------

  // env() is read through an element padded by it: its computed padding is the inset in pixels.
  const probe = document.createElement("div");
  probe.style.cssText = "position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden;" +
    "pointer-events: none; padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px)" +
    " env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px);";
  document.body.appendChild(probe);

  function sendSafeArea() {
    const padding = getComputedStyle(probe);
    const width = Math.max(window.innerWidth, 1);
    const height = Math.max(window.innerHeight, 1);
    const px = (side) => parseFloat(padding["padding" + side]) || 0;
    record.safeArea = [px("Left") / width, px("Top") / height, px("Right") / width, px("Bottom") / height];
    call("busgame_safe_area", ...record.safeArea);
  }

  // A rotation or a resize lays the screen out again at once: the canvas follows the page's size
  // on its own, and the portrait cover and the insets are measured again here.
  // A phone or a tablet (a finger for a pointer) held upright; a narrow desktop window keeps the
  // game.
  const byFinger = window.matchMedia ? window.matchMedia("(pointer: coarse)") : { matches: true };
  function layOut() {
    document.body.classList.toggle("portrait", byFinger.matches && window.innerHeight > window.innerWidth);
    sendSafeArea();
  }
  window.addEventListener("resize", layOut);
  window.addEventListener("orientationchange", layOut);
  if (typeof ResizeObserver === "function") {
    // The insets change without a resize when the browser's own bars or an emulation move them.
    new ResizeObserver(sendSafeArea).observe(probe, { box: "border-box" });
  }
  layOut();

  // --- Tilt steering ---------------------------------------------------------------------------

  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
    return typeof window.orientation === "number" ? window.orientation : 0;
  }

  // The share of gravity along the screen's width as the player sees it: 1 with the right edge
  // straight down, -1 with the left. The sensor's angles (degrees) give gravity in the phone's own
  // frame (x right, y to its top, z out of the glass); the screen's rotation turns that into the
  // player's left and right.
  function sidewaysTilt(beta, gamma) {
    const rad = Math.PI / 180;
    const downX = Math.sin(gamma * rad) * Math.cos(beta * rad);
    const downY = -Math.sin(beta * rad);
    const angle = screenAngle() * rad;
    const across = downX * Math.cos(angle) - downY * Math.sin(angle);
    return Math.max(-1, Math.min(1, across));
  }

  function onOrientation(event) {
    if (event.beta === null || event.gamma === null) return;  // no sensor behind the event
    ++record.tiltReadings;
    call("busgame_tilt", sidewaysTilt(event.beta, event.gamma));
  }

  function listenToTilt() {
    window.addEventListener("deviceorientation", onOrientation);
  }

  // Some browsers give the sensor only after the player allowed it, asked on a tap.
  const askTilt = typeof DeviceOrientationEvent !== "undefined" &&
    typeof DeviceOrientationEvent.requestPermission === "function";
  if (!askTilt) listenToTilt();

  // --- The first tap ---------------------------------------------------------------------------

  function askForTilt() {
    if (!askTilt) return;
    record.tiltPermission = "asked";
    DeviceOrientationEvent.requestPermission().then((answer) => {
      record.tiltPermission = answer;
      if (answer === "granted") listenToTilt();
    }, () => {
      record.tiltPermission = "refused";
    });
  }

  // Full screen and a landscape lock where the browser allows; a refusal is fine and silent: the
  // game plays in the page as it is.
  function askForTheScreen() {
    const installed = window.matchMedia && window.matchMedia("(display-mode: fullscreen)").matches;
    const root = document.documentElement;
    let full = Promise.resolve();
    if (!installed && !document.fullscreenElement && typeof root.requestFullscreen === "function") {
      ++record.fullScreenAsked;
      try {
        full = Promise.resolve(root.requestFullscreen({ navigationUI: "hide" })).catch(() => {});
      } catch (error) {
        full = Promise.resolve();
      }
    }
    // Most browsers lock the orientation only in full screen: asked once that is settled.
    full.then(() => {
      if (!screen.orientation || typeof screen.orientation.lock !== "function") return;
      ++record.landscapeAsked;
      try {
        Promise.resolve(screen.orientation.lock("landscape"))
          .then(() => { record.landscapeLocked = true; }, () => {});
      } catch (error) {
        // refused: the "turn your phone" screen asks the player instead
      }
    });
  }

  function onFirstTap() {
    document.removeEventListener("touchend", onFirstTap, true);
    document.removeEventListener("click", onFirstTap, true);
    askForTheScreen();
    askForTilt();
  }
  document.addEventListener("touchend", onFirstTap, true);
  document.addEventListener("click", onFirstTap, true);

  // --- Installed and offline -------------------------------------------------------------------

  function keepFilesOffline() {
    if (!("serviceWorker" in navigator)) return;
    if (params.get("sw") === "off") {
      navigator.serviceWorker.getRegistrations()
        .then((all) => all.forEach((registration) => registration.unregister()), () => {});
      return;
    }
    // Every start with the network asks the server for its worker: a new build served installs
    // a new one, whose files the next start runs.
    navigator.serviceWorker.register("sw.js")
      .then((registration) => (navigator.onLine ? registration.update() : null))
      .catch((error) => {
        if (navigator.onLine) console.warn("the game's files are not kept for offline play: " + error.message);
      });
  }

  const game = window.busgame;
  if (!game) return;
  game.page = record;
  keepFilesOffline();
  fetch("build.json").then((answer) => (answer.ok ? answer.json() : null)).then((build) => {
    if (build) game.build = build.build;
  }, () => {});
  game.ready.then(() => {
    started = true;
    // What happened before the game was up, told now.
    if (record.hidden) call("busgame_app_pause", 1);
    sendSafeArea();
  }, () => {});
})();
