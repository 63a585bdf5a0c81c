// The floor page's script: ready once it runs, as Lotsplit is once its
// controls are live; it registers a service worker as Lotsplit does.
document.documentElement.dataset.lotsplit = 'ready';
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
