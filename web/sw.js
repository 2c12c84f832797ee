// The site's service worker: once a page of the site has been opened, the whole site is kept in the
// browser and works without the network, every page it links (the programs, their single-file
// pages, the gallery, the manual) whether opened before or not; it installs as an app
// (manifest.webmanifest). make-site.mjs fills in the version (a new build is a new cache) and the
// files kept. A file the list does not name (as the site is written, only the scripts' source maps,
// which developer tools fetch themselves) is kept as it is first fetched.
const CACHE = 'tvlab-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tvlab-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') cache.put(request, response.clone());
    return response;
  }));
});
