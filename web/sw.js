// Keeps the game's files so that the installed game starts and plays with no network. Each build
// has a cache of its own, named by the build (the web build writes the name and the file list
// below): a new build served is a new worker, which fetches the new files beside the old ones and
// then drops the old cache, so one start never mixes the files of two builds. The next start runs
// the new build.
"use strict";

const kBuild = "@BUSGAME_BUILD@";
const kFiles = [@BUSGAME_FILES@];
const kCache = "busgame-" + kBuild;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Every file as the server has it now: the browser's own copy when the server says it is
    // still current (the page has just loaded it), so the first visit downloads nothing twice.
    await cache.addAll(kFiles.map((file) => new Request(file, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("busgame-") && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The kept file when this build has it (the page's address options aside), else the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const page = request.mode === "navigate";
    const kept = await cache.match(page ? "./" : request, { ignoreSearch: page });
    return kept || fetch(request);
  })());
});
