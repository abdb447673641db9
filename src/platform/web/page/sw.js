// Keeps this build of Quartet for offline play: the first visit stores every file of the build
// (the page registers this worker once the game runs), later visits are served from that copy
// first. A new build has a new cache name, so the old copy
// goes as soon as the new one is complete. The file list and the build id are filled in by
// scripts/assemble-web-page.
"use strict";
const BUILD = "__QUARTET_BUILD__";
const FILES = __QUARTET_FILES__;
const CACHE = "quartet-" + BUILD;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith("quartet-") && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // Downloads are versioned ("?v="), so they must match exactly: another build's file is never
    // served. The page itself may be asked for as "./", "index.html" or with a query: always the
    // stored index.html.
    if (request.mode === "navigate") {
      return cache.match(request, {ignoreSearch: true})
        .then(function (page) { return page || cache.match("index.html"); })
        .then(function (page) { return page || fetch(request); });
    }
    return cache.match(request).then(function (hit) { return hit || fetch(request); });
  }));
});
