// The landing page: opened from disk, its programs are the single-file pages (the others need a web
// server); served, the site installs as an app and works offline through its service worker.
if (location.protocol === 'file:') {
  document.getElementById('from-disk').hidden = false;
  for (const link of document.querySelectorAll('a[data-offline]')) {
    link.href = link.dataset.offline;
    link.removeAttribute('download');
  }
} else if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
