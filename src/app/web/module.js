// Lane Dash in a web page: the part of the page's script that runs inside the game's module
// (linked in front of it with --pre-js). It keeps the saves in the browser's IndexedDB, sends the
// game's output to the console, and provides the two helpers the browser build of SDL calls.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

// Where the saves live in the page's file system: $XDG_DATA_HOME/lanedash, as on the desktop.
Module.ldSavesRoot = '/saves';

// Standard output is the game's ordinary lines; standard error its problems, which are warnings
// unless they say they are errors. The engine's own log comes through its console sink instead.
Module.print = Module.print || ((text) => console.log(text));
Module.printErr = Module.printErr || ((text) => {
  if (/(^|\] )error: /.test(text)) console.error(text);
  else console.warn(text);
});

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  ENV.XDG_DATA_HOME = Module.ldSavesRoot;
  FS.mkdir(Module.ldSavesRoot);
  FS.mount(IDBFS, {}, Module.ldSavesRoot);
  // The game starts once the saves are read back from IndexedDB.
  addRunDependency('ld-saves');
  FS.syncfs(true, (error) => {
    if (error) console.warn('[Page] the saves could not be read from the browser: ' + error);
    removeRunDependency('ld-saves');
  });
});

// Copies the saves to IndexedDB: soon after the game writes them (at most once a second), and at
// once when the tab is hidden or closed. A copy under way is followed by one more if the game
// wrote meanwhile, so the last write always lands.
(() => {
  let dirty = false;
  let copying = false;
  let timer = 0;
  const copy = () => {
    timer = 0;
    if (copying) {
      dirty = true;
      return;
    }
    dirty = false;
    copying = true;
    FS.syncfs(false, (error) => {
      copying = false;
      if (error) console.warn('[Page] the saves could not be copied to the browser: ' + error);
      if (dirty) copy();
    });
  };
  Module.ldSavesWritten = () => {
    dirty = true;
    if (!timer) timer = setTimeout(copy, 1000);
  };
  Module.ldSaveNow = () => {
    if (timer) clearTimeout(timer);
    copy();
  };
  const whenHidden = () => {
    if (document.visibilityState === 'hidden') Module.ldSaveNow();
  };
  document.addEventListener('visibilitychange', whenHidden);
  window.addEventListener('pagehide', () => Module.ldSaveNow());
})();

// Hands bytes to the player as a downloaded file (a screenshot, a recording).
Module.ldDownload = (bytes, name, mime) => {
  const url = URL.createObjectURL(new Blob([bytes], { type: mime }));
  const link = Object.assign(document.createElement('a'), { href: url, download: name });
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
};

// Browsers keep an audio context suspended until the player has pressed something on the page.
function autoResumeAudioContext(context) {
  const resume = () => {
    if (context.state === 'suspended') context.resume();
    if (context.state === 'running') {
      for (const name of ['keydown', 'pointerdown', 'touchend', 'mousedown'])
        document.removeEventListener(name, resume, true);
    }
  };
  for (const name of ['keydown', 'pointerdown', 'touchend', 'mousedown'])
    document.addEventListener(name, resume, true);
}

// Calls a function of the module by its table index, as SDL's audio code expects.
function dynCall(signature, pointer, args) {
  const f = wasmTable.get(pointer);
  return args && args.length ? f.apply(null, args) : f.call(null);
}

// What the running game shows (see src/app/page_probe.h): for the browser tests. Called directly,
// not through ccall, which waits for the game's frame loop to resume.
Module.ldProbe = (keys) => {
  const text = (keys || []).join(',');
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  try {
    stringToUTF8(text, buffer, size);
    return JSON.parse(UTF8ToString(_ld_page_probe(buffer)));
  } finally {
    _free(buffer);
  }
};
