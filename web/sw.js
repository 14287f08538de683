// The offline copy of the app. The site build fills in the version (a hash of every file's
// content) and the files. One cache holds one version; every request is answered from that
// cache alone, so a page never gets the files of two versions, and the caches of older versions
// are deleted once this one runs.
//
// The first install copies the app and the title's assets (the page waits for it and then
// loads them from the copy); the card-picture bundle, which the page fetches after the title,
// is kept as it passes through, so nothing is downloaded twice. Installing a new version over
// an old one copies every file before it takes over, so the new version is complete offline.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const LATER = @LATER@;  // fetched by the page after the title on the first visit
const CACHE = "kana-" + VERSION;
const PREFIX = "kana-";

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const earlier = (await caches.keys()).some((name) => name.startsWith(PREFIX) && name !== CACHE);
    const files = earlier ? FILES.concat(LATER) : FILES;
    // "no-cache" checks each file with the server: never a stale copy of the HTTP cache.
    const cache = await caches.open(CACHE);
    await cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" })));
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A page that has not started the app asks the waiting version to take over; it does only when
// no other page of the app is open, since that page runs the old version's files.
self.addEventListener("message", (event) => {
  if (event.data !== "take-over") return;
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
    if (pages.length <= 1) await self.skipWaiting();
  })());
});

const laterUrls = new Set(LATER.map((file) => new URL(file, self.location).href));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's query (such as the driver's switch) does not make another file.
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    const response = await fetch(request);
    const url = new URL(request.url);
    url.search = "";
    if (response.ok && laterUrls.has(url.href)) {
      // Kept whole while the page reads the other copy of the stream.
      event.waitUntil(cache.put(url.href, response.clone()));
    }
    return response;
  })());
});
