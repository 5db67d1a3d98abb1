// Served over http(s), the page is an app a browser can install and open without the network:
// it names its manifest and registers its worker once it has started. Opened from disk it
// stays one file that asks for nothing. pack_page.js fills in the files' names.
if (location.protocol === 'http:' || location.protocol === 'https:') {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = MANIFEST_FILE;
  document.head.appendChild(manifest);
  // Without its worker the page still works, only not offline, so a refusal is left unsaid.
  window.addEventListener('load', function() {
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register(WORKER_FILE).catch(function() {});
  });
}
