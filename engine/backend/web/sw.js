// The page's service worker: this version's files are kept at install, so the next visit starts offline.
// The hashed names never change their bytes and come from the cache; the page itself is asked from the
// network first (an update is seen at once) and from the cache when there is none. An update installs a
// new cache whole and removes the old one only once active, so files of two versions never mix.
const VERSION = /*QUILLMERE_VERSION*/'';
const CACHED = /*QUILLMERE_CACHED*/[];
const CACHE = `quillmere-${VERSION}`;

// The page puts what it downloaded and checked into the same cache; only the rest is fetched here, so a
// first visit downloads the game once. The page itself is fetched once for both its addresses.
const PAGE = ['./', 'index.html'];
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all([
    ...CACHED.filter((name) => !PAGE.includes(name)).map((name) =>
      cache.match(name).then((hit) => hit || cache.add(name))),
    fetch(PAGE[0]).then((page) => {
      if (!page.ok) throw new Error(`the page: ${page.status}`);
      return Promise.all([cache.put(PAGE[1], page.clone()), cache.put(PAGE[0], page)]);
    }),
  ])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('quillmere-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

const isPage = (url) => url.origin === self.location.origin &&
  (url.pathname.endsWith('/') || url.pathname.endsWith('/index.html'));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (isPage(url)) {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    }).catch(() => caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }))
                                      .then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request))
    .then((hit) => hit || fetch(request)));
});
