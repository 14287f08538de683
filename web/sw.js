// The offline copy of the app. The site build fills in the version (a hash of every file's
// content) and the list of files. One cache holds one version, filled completely before this
// worker becomes active; every request is answered from that cache alone, so a page never gets
// the files of two versions, and the caches of older versions are deleted once this one runs.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kana-" + VERSION;
const PREFIX = "kana-";

self.addEventListener("install", (event) => {
  // "no-cache" checks each file with the server: what the page has just downloaded comes back
  // as a 304, anything else as the server has it now, never a stale copy.
  event.waitUntil(caches.open(CACHE).then((cache) =>
      cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })))));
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

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's query (such as the driver's switch) does not make another file.
    const cached = await cache.match(request, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
