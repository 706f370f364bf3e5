// The page around the game: what the test and the player see before and around it.
(function () {
  'use strict';
  var d = window.darts = { state: 'loading', events: [], frames: 0, error: '' };
  var ja = /^ja\b/i.test(navigator.language || '');
  document.documentElement.lang = ja ? 'ja' : 'en';
  document.body.classList.add('loading');
  document.getElementById('rotate-text').textContent =
      ja ? 'スマホを横にしてください' : 'Turn your phone sideways';
  document.getElementById('rotate-sub').textContent =
      ja ? 'ダーツは横長の画面で遊びます' : 'The darts room is played in landscape';
  document.getElementById('loading-text').textContent = ja ? '読み込み中…' : 'Loading…';

  function fail(message) {
    if (d.state === 'error') return;
    d.state = 'error';
    d.error = String(message);
    document.body.classList.remove('loading');
    document.body.classList.add('failed');
    document.getElementById('failed-text').textContent =
        (ja ? '起動できませんでした: ' : 'The game could not start: ') + d.error;
  }
  d.onstate = function (state) {
    if (state === 'running') document.body.classList.remove('loading');
    if (state === 'error') fail(d.error);
  };

  // ?args=--seed%203 adds words to the game's command line.
  var args = [];
  var given = new URLSearchParams(location.search).get('args');
  if (given) args = given.split(' ').filter(function (w) { return w.length > 0; });

  var fill = document.getElementById('bar-fill');
  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    // The data package reports "Downloading data... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && +m[2] > 0) fill.style.width = Math.min(100, 100 * m[1] / m[2]).toFixed(1) + '%';
      else if (!text) fill.style.width = '100%';
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { fail(what || 'aborted'); }
  };
  window.addEventListener('error', function (e) {
    if (d.state === 'loading') fail(e.message || 'script error');
  });
  // On a phone the first touch takes the whole screen and holds it sideways, where the
  // browser allows it (an installed page is full screen already; automated runs stay as
  // they are, so their pictures keep the size they asked for).
  var wantFull = window.matchMedia && matchMedia('(pointer: coarse)').matches &&
      !navigator.webdriver && !(matchMedia('(display-mode: fullscreen)').matches);
  function goFull() {
    window.removeEventListener('touchend', goFull, true);
    var el = document.documentElement;
    if (!wantFull || !document.fullscreenEnabled || document.fullscreenElement || !el.requestFullscreen) return;
    el.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  window.addEventListener('touchend', goFull, true);

  // A finger that lands outside the canvas (on a card) must not scroll or zoom the page.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('darts: no offline copy: ' + e);
    });
  }
})();
