// The neighbour app's script: marks the page as running, and registers its
// own worker.
document.documentElement.dataset.neighbour = 'ready';
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
