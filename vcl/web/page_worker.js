// The page's worker: it keeps the page, its manifest and its icons in a cache named by the
// page's hash, and answers their requests from it, without the network. A new build's page
// has another hash, so its worker differs in bytes from the one installed; the browser, which
// looks for a new worker at each opening, installs it, which keeps the new page, drops the
// caches of the old ones and takes over: an old page is shown once more at most, never for
// ever. pack_page.js writes CACHE_PREFIX, CACHE_NAME and FILES in front of the rest.
'use strict';

self.addEventListener('install', function(event) {
  // Past the browser's own cache of files, so that the kept page is the one on the server.
  event.waitUntil(caches.open(CACHE_NAME)
      .then(cache => cache.addAll(FILES.map(file => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys()
      .then(names => Promise.all(names.filter(name => name.startsWith(CACHE_PREFIX) &&
                                                      name !== CACHE_NAME)
                                     .map(name => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', function(event) {
  const file = new URL(event.request.url).pathname.split('/').pop();
  if (event.request.method !== 'GET' || !FILES.includes(file)) return;
  event.respondWith(caches.open(CACHE_NAME)
      .then(cache => cache.match(event.request, { ignoreSearch: true }))
      .then(kept => kept || fetch(event.request)));
});
