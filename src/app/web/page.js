// Lane Dash's web page: loads the game when the browser can draw it, shows the download's
// progress, sizes nothing itself (the canvas's CSS does), and offers what a browser has instead of
// a desktop's files: downloads of the last run, opening a recording to watch, fullscreen.
'use strict';

(() => {
  const cover = document.getElementById('cover');
  const status = document.getElementById('status');
  const bar = document.querySelector('#bar div');
  const again = document.getElementById('again');
  const tools = document.getElementById('tools');
  const canvas = document.getElementById('canvas');

  const say = (text) => { status.textContent = text; };
  const showCover = (text, offerAgain) => {
    say(text);
    bar.parentElement.classList.add('hidden');
    again.classList.toggle('hidden', !offerAgain);
    cover.classList.remove('hidden');
  };

  // The game draws with WebGL 2 (OpenGL ES 3); without it there is nothing to show.
  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    showCover('Lane Dash needs WebGL 2, which this browser does not offer (or has switched off). ' +
              'Try a current Chrome, Firefox, Edge or Safari, or turn on hardware acceleration.',
              false);
    return;
  }

  const savesFolder = '/saves/lanedash';
  const watchedRun = savesFolder + '/watched-run.txt';
  const params = new URLSearchParams(location.search);
  const args = [];
  if (params.has('watch')) args.push('--input', watchedRun);
  // The autopilot playing runs one after another: a demonstration, and the benchmark's load.
  else if (params.has('bot')) args.push('--scene', 'Game Play', '--bot');

  // Frames that reached the screen: the game waits for an animation frame after drawing each one,
  // and counts it here (read by the browser tests and the web benchmark), with the time its own
  // work took between animation frames.
  const frames = { shown: 0, firstAt: 0, resumedAt: 0, work: [] };

  window.Module = {
    canvas,
    arguments: args,
    ldFrames: frames,
    setStatus(text) {
      // "Downloading data... (1234/5678)" while the data file comes in.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) say(text.replace(/\s*\(.*\)$/, '') || 'Loading…');
    },
    monitorRunDependencies(left) {
      if (left === 0) say('Starting…');
    },
    onAbort(what) {
      showCover('Lane Dash stopped: ' + what + '. Reloading the page starts it again; your ' +
                'progress is kept.', true);
    },
    ldFrameDrawn() {
      // The frame's work is done: from the animation frame it began in to here.
      if (frames.resumedAt) {
        frames.work.push(performance.now() - frames.resumedAt);
        if (frames.work.length > 4000) frames.work.splice(0, 2000);
      }
    },
    ldFrameShown() {
      frames.resumedAt = performance.now();
      if (frames.shown++ === 0) {
        frames.firstAt = performance.now();
        cover.classList.add('hidden');
        tools.classList.remove('hidden');
        canvas.focus();
      }
    },
    ldShowClosed() {
      // After the game's own last writes (this runs once its main function has returned).
      setTimeout(() => {
        if (Module.ldSaveNow) Module.ldSaveNow();
        tools.classList.add('hidden');
        showCover('Thanks for playing. Your progress is saved: you can close this tab.', true);
      }, 0);
    },
  };

  again.addEventListener('click', () => {
    location.href = location.pathname;
  });

  document.getElementById('fullscreen').addEventListener('click', () => {
    const element = document.documentElement;
    if (!document.fullscreenElement && element.requestFullscreen) element.requestFullscreen();
    else if (document.exitFullscreen) document.exitFullscreen();
    canvas.focus();
  });

  document.getElementById('last-run').addEventListener('click', () => {
    let bytes;
    try {
      bytes = FS.readFile(savesFolder + '/last-run.txt');
    } catch (e) {
      say('No run has been played in this browser yet.');
      return;
    }
    Module.ldDownload(bytes, 'last-run.txt', 'text/plain');
    canvas.focus();
  });

  // A recording opened here is kept with the saves and watched by a fresh start of the game.
  document.getElementById('watch').addEventListener('change', async (event) => {
    const file = event.target.files && event.target.files[0];
    if (!file) return;
    if (file.size > 16 * 1024 * 1024) {
      alert('That file is too large to be a recording of a run.');
      return;
    }
    const text = new Uint8Array(await file.arrayBuffer());
    try {
      FS.writeFile(watchedRun, text);
    } catch (e) {
      alert('The recording could not be opened: ' + e);
      return;
    }
    FS.syncfs(false, () => { location.href = location.pathname + '?watch'; });
  });

  // Installable and playable offline once loaded.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('no-offline')) {
    navigator.serviceWorker.register('service-worker.js').catch((e) => {
      console.warn('[Page] offline play is not available: ' + e);
    });
  }

  const script = document.createElement('script');
  script.src = 'lanedash.js';
  script.async = true;
  script.onerror = () => showCover('The game could not be downloaded. Check the connection and ' +
                                   'reload the page.', true);
  document.body.appendChild(script);
})();
