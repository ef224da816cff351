// The page around the show: the front (title picture, what the show is, its
// length and scenes from show.json, what the address asks for), the loading
// of the show's files with progress and plain words for any failure, the
// controls for keys, touch and pointer, the way to a moment (?t=WHEN), and
// the ending with the farewell and "play again". Each run of the show is an
// instance of its own, made from the files loaded once.
'use strict';

const $ = id => document.getElementById(id);
const front = $('front'), startButton = $('start-button'), consolePanel = $('console');
const ending = $('ending'), againButton = $('again-button'), controls = $('controls');

// SDL's scancodes for the keys the page presses for the show.
const SCANCODE_ESCAPE = 41, SCANCODE_SPACE = 44;
const CONTROLS_SHOWN_MS = 3000;

// What the page measured and what it runs, for whoever asks (the tests read it).
const plonkavia = {
  loadedAt: null,       // ms after navigation: the show is ready to start
  startedAt: null,      // ms: the click
  firstFrameAt: null,   // ms: the first frame shown
  lastFrameAt: null,
  framesShown: 0,
  ended: false,
  exitStatus: null,
  failure: null,        // what the page said when it could not go on
  runs: 0,              // the show's runs begun
  show: null,           // the instance of the run that plays, or played last
  ready: null,          // the instance ready for the next run
  frameListener: null,  // (frame, pixels as a Uint8Array of 0x00RRGGBB words) => void
};
window.plonkavia = plonkavia;

// --- the address: ?t=WHEN and ?fps=N ----------------------------------------
const address = new URLSearchParams(location.search);
const knownOptions = ['t', 'fps'];
const options = new Map();  // the options in force, once checked
let facts = null;           // show.json: fps, frames, seconds, chapters

function clock(seconds, decimals = 0) {
  const whole = Math.floor(seconds / 60);
  const rest = seconds - whole * 60;
  const text = decimals ? rest.toFixed(decimals) : String(Math.floor(rest));
  return `${whole}:${text.padStart(decimals ? decimals + 3 : 2, '0')}`;
}

// An address's query, readable: the colon of a moment is left as it is.
function query(params) {
  const text = [...params].map(([k, v]) => `${encodeURIComponent(k)}=${encodeURIComponent(v).replace(/%3A/g, ':')}`);
  return text.length ? `?${text.join('&')}` : '';
}

function problem(text) {
  const item = document.createElement('li');
  item.textContent = text;
  $('problems').append(item);
}

// A failure the visitor can do nothing about on this page but what is said.
function failed(text) {
  startButton.hidden = true;
  $('load-progress').textContent = '';
  problem(text);
  front.classList.remove('hidden');
  plonkavia.failure = text;
}

function chapterOf(when) {
  return facts && facts.chapters.find(c => c.when === when);
}

function momentName(when) {
  const chapter = chapterOf(when);
  return chapter ? `${clock(chapter.seconds)}, ${chapter.name}` : when;
}

function describeStart() {
  const when = options.get('t');
  let text = when ? `start at ${momentName(when)}` : 'start the show';
  const fps = options.get('fps');
  if (fps)
    text += ` at ${fps} frames a second`;
  startButton.textContent = text;
  for (const link of document.querySelectorAll('.chapters a'))
    link.toggleAttribute('aria-current', link.dataset.when === (when || '0:0'));
}

// The moment the next run starts at; the address follows, so that it can be shared.
function setMoment(when) {
  if (when && when !== '0:0')
    options.set('t', when);
  else
    options.delete('t');
  const params = new URLSearchParams(location.search);
  if (options.has('t'))
    params.set('t', options.get('t'));
  else
    params.delete('t');
  history.replaceState(null, '', query(params) || location.pathname);
  describeStart();
}

function showFacts() {
  $('length').textContent = `, ${clock(facts.seconds)} long`;
  for (const nav of document.querySelectorAll('.chapters')) {
    const list = document.createElement('ol');
    for (const chapter of facts.chapters) {
      const link = document.createElement('a');
      link.href = `?t=${chapter.when}`;
      link.dataset.when = chapter.when;
      link.textContent = `${clock(chapter.seconds)} ${chapter.name}`;
      // On the front a chapter sets the moment; on the ending it plays from
      // there, once the next run is ready.
      link.addEventListener('click', e => {
        e.preventDefault();
        const atEnding = !ending.classList.contains('hidden');
        if (atEnding && againButton.disabled)
          return;
        setMoment(chapter.when);
        if (atEnding)
          startRun();
      });
      const item = document.createElement('li');
      item.append(link);
      list.append(item);
    }
    nav.append(list);
  }
  describeStart();
}

// --- loading: the program and the data, with progress ------------------------
const files = {wasm: {name: 'plonkavia.wasm', loaded: 0, total: 0}, data: {name: 'plonkavia.data', loaded: 0, total: 0}};

function showProgress() {
  const loaded = files.wasm.loaded + files.data.loaded;
  const total = files.wasm.total && files.data.total ? files.wasm.total + files.data.total : 0;
  const mb = n => (n / 1e6).toFixed(1);
  $('load-progress').textContent = total
      ? `loading the show: ${Math.floor(100 * loaded / total)} % (${mb(loaded)} of ${mb(total)} MB)`
      : `loading the show: ${mb(loaded)} MB`;
}

async function download(file) {
  let response;
  try {
    response = await fetch(file.name);
  } catch (e) {
    throw new Error(`The show's file ${file.name} could not be fetched: the connection failed. ` +
                    'Check the connection and load the page again.');
  }
  if (!response.ok)
    throw new Error(`The show's file ${file.name} could not be loaded: the server answered ` +
                    `${response.status} ${response.statusText}. Load the page again later; if that does not ` +
                    'help, this copy of the site is missing the file.');
  file.total = Number(response.headers.get('Content-Length')) || 0;
  const reader = response.body.getReader();
  const parts = [];
  for (;;) {
    const {done, value} = await reader.read();
    if (done)
      break;
    parts.push(value);
    file.loaded += value.length;
    showProgress();
  }
  const bytes = new Uint8Array(file.loaded);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`The show's program ${src} could not be loaded. Load the page ` +
                                            'again; if that does not help, this copy of the site is incomplete.'));
    document.body.append(script);
  });
}

let program = null;  // the compiled WebAssembly module
let data = null;     // the media, as one ArrayBuffer

// One run of the show: a fresh instance of the program on the loaded files.
function makeShow() {
  let farewellFrom = 0;
  const show = {
    canvas: $('canvas'),
    print: consoleWrite,
    printErr: text => {
      consoleWrite(text);
      console.error(text);
    },
    // Nothing is typed: a read of the standard input gets its end at once.
    stdin: () => null,
    instantiateWasm: (imports, done) => {
      WebAssembly.instantiate(program, imports).then(instance => done(instance, program));
      return {};
    },
    getPreloadedPackage: (name, size) => {
      if (data.byteLength !== size)
        throw new Error(`The show's file plonkavia.data came damaged (${data.byteLength} bytes, not ${size}). ` +
                        'Load the page again; if that does not help, this copy of the site is damaged.');
      return data;
    },
    onShowFrame: (frame, pixels, count) => {
      const now = performance.now();
      if (plonkavia.firstFrameAt === null) {
        plonkavia.firstFrameAt = now;
        farewellFrom = consolePanel.textContent.length;
        $('seek').classList.add('hidden');
      }
      plonkavia.lastFrameAt = now;
      plonkavia.framesShown++;
      if (plonkavia.frameListener)
        plonkavia.frameListener(frame, show.HEAPU8.subarray(pixels, pixels + count * 4));
    },
    onExit: status => {
      if (show !== plonkavia.show)
        return;
      plonkavia.ended = true;
      plonkavia.exitStatus = status;
      showEnding(status, consolePanel.textContent.slice(farewellFrom));
    },
    onAbort: what => {
      failed(`The show stopped with an error (${what}). Load the page again to try once more.`);
      plonkavia.ended = true;
    },
  };
  return createPlonkavia(show);
}

async function load() {
  if (location.protocol === 'file:') {
    failed('This page needs a web server: browsers do not let a page read its own files from the disk. ' +
           'Serve this folder (for instance with python3 -m http.server in it) and open it from there.');
    return;
  }
  startButton.hidden = false;
  fetch('show.json').then(r => r.ok ? r.json() : null).then(f => {
    facts = f;
    if (facts)
      showFacts();
  }).catch(() => {});
  showProgress();
  let wasm;
  try {
    [wasm, data] = await Promise.all([download(files.wasm), download(files.data), loadScript('plonkavia.js')]);
  } catch (e) {
    failed(e.message);
    return;
  }
  data = data.buffer;
  try {
    program = await WebAssembly.compile(wasm);
  } catch (e) {
    failed(`This browser refused the show's program (plonkavia.wasm: ${e.message}). The show needs a ` +
           'browser with WebAssembly, such as a current Firefox, Chrome, Safari or Edge; or the file came ' +
           'damaged, and loading the page again helps.');
    return;
  }
  try {
    plonkavia.ready = await makeShow();
  } catch (e) {
    failed(e.message || String(e));
    return;
  }
  checkOptions(plonkavia.ready);
  plonkavia.loadedAt = performance.now();
  $('load-progress').textContent = '';
  startButton.disabled = false;
  startButton.focus();
}

// The address's options, checked as the show checks its command line: a bad
// one is said, and left out.
function checkOptions(show) {
  for (const [name, value] of address) {
    if (!knownOptions.includes(name)) {
      problem(`The address asks for "${name}=${value}", which this page does not know ` +
              '(it knows t=WHEN and fps=N): left out.');
      continue;
    }
    const why = show.ccall('web_option_problem', 'string', ['string', 'string'], [name, value]);
    if (!why) {
      options.set(name, value);
      continue;
    }
    if (name === 't')
      problem(`The address asks to start at "${value}", which is not a moment (${why}): ` +
              'the show starts at its beginning.');
    else
      problem(`The address asks for "fps=${value}" (${why}): the show plays at its usual ` +
              `${facts ? facts.fps : 30} frames a second.`);
  }
  describeStart();
}

// --- a run ---------------------------------------------------------------------
function startRun() {
  const show = plonkavia.ready;
  plonkavia.show = show;
  plonkavia.ready = null;
  front.classList.add('hidden');
  ending.classList.add('hidden');
  Object.assign(plonkavia, {startedAt: performance.now(), firstFrameAt: null, lastFrameAt: null, framesShown: 0,
                            ended: false, exitStatus: null});
  plonkavia.runs++;
  consolePanel.textContent = '';
  document.body.classList.add('playing');
  const args = ['--depth', '32'];
  if (options.has('fps'))
    args.push('--fps', options.get('fps'));
  const when = options.get('t');
  if (when && show.ccall('web_start_at', 'number', ['string'], [when])) {
    $('seek-text').textContent = `going to ${momentName(when)}\u2026`;
    $('seek').classList.remove('hidden');
    followSeek(show);
  }
  $('canvas').focus();
  show.callMain(args);
}

function followSeek(show) {
  if (show !== plonkavia.show || !show._web_is_seeking())
    return;
  $('seek-progress').value = show._web_seek_progress();
  setTimeout(() => followSeek(show), 100);
}

function showEnding(status, farewell) {
  // A finger that held hurry to the end lifts over the ending: that is no
  // tap on "play again", which waits for it.
  waitForRelease = hurrying;
  document.body.classList.remove('playing');
  showControls(false);
  $('seek').classList.add('hidden');
  $('paused-sign').classList.add('hidden');
  if (document.fullscreenElement)
    document.exitFullscreen().catch(() => {});
  const farewellBox = $('farewell');
  if (status === 0 && plonkavia.framesShown === 0 && options.has('t'))
    farewell = `The show ended before ${momentName(options.get('t'))}: that moment is beyond its end.\n` + farewell;
  else if (status !== 0)
    farewell = `The show stopped with status ${status}:\n` + farewell;
  farewellBox.textContent = farewell.replace(/^\n+/, '').replace(/\s+$/, '');
  ending.classList.remove('hidden');
  farewellBox.scrollTop = farewellBox.scrollHeight;
  againButton.disabled = true;
  makeShow().then(show => {
    plonkavia.ready = show;
    offerAgain();
  }, e => failed(e.message || String(e)));
}

let waitForRelease = false;
for (const type of ['pointerup', 'pointercancel'])
  document.addEventListener(type, () => {
    if (waitForRelease)
      setTimeout(() => {
        waitForRelease = false;
        offerAgain();
      }, 500);
  });

function offerAgain() {
  if (waitForRelease || !plonkavia.ready)
    return;
  againButton.disabled = false;
  againButton.focus();
}

startButton.addEventListener('click', startRun);
againButton.addEventListener('click', () => {
  setMoment(null);
  startRun();
});

// --- the console text ----------------------------------------------------------
// One line of the show's output as a terminal shows it: a backspace steps
// back over the line, a carriage return goes to its start (the mesh reader
// draws its progress dots that way).
function consoleWrite(text) {
  const line = [];
  let column = 0;
  for (const c of text) {
    if (c === '\b')
      column = Math.max(0, column - 1);
    else if (c === '\r')
      column = 0;
    else
      line[column++] = c;
  }
  consolePanel.textContent += line.join('') + '\n';
  consolePanel.scrollTop = consolePanel.scrollHeight;
}

function toggleConsole() {
  const shown = consolePanel.classList.toggle('hidden') === false;
  $('console-button').setAttribute('aria-pressed', String(shown));
  if (shown)
    consolePanel.scrollTop = consolePanel.scrollHeight;
}

// --- controls --------------------------------------------------------------------
let controlsTimer = null;
let hurrying = false;
function paused() {
  return !!(plonkavia.show && plonkavia.show._web_is_paused && plonkavia.show._web_is_paused());
}
// Shown on touch and pointer movement; while the show plays they go again
// after a while, and the pointer with them (in full screen).
function showControls(show = true) {
  const playing = document.body.classList.contains('playing');
  controls.classList.toggle('hidden', !show || !playing);
  document.body.classList.toggle('idle', !show);
  clearTimeout(controlsTimer);
  if (show && playing && !paused())
    controlsTimer = setTimeout(() => {
      // Kept while a finger holds hurry down, or the keyboard works them.
      if (hurrying || controls.querySelector(':focus-visible'))
        showControls(true);
      else
        showControls(false);
    }, CONTROLS_SHOWN_MS);
}

function togglePause() {
  const show = plonkavia.show;
  if (!show || !document.body.classList.contains('playing'))
    return;
  show._web_toggle_pause();
  const now = paused();
  $('paused-sign').classList.toggle('hidden', !now);
  $('pause-button').textContent = now ? 'resume' : 'pause';
  $('pause-button').setAttribute('aria-pressed', String(now));
  showControls(true);
}

function toggleFullscreen() {
  if (document.fullscreenElement)
    document.exitFullscreen();
  else
    document.documentElement.requestFullscreen().catch(() => {});
}

function hurryHeld(down) {
  hurrying = down;
  pressForShow(SCANCODE_ESCAPE, down);
}

function pressForShow(scancode, down) {
  if (plonkavia.show && document.body.classList.contains('playing'))
    plonkavia.show._web_key(scancode, down ? 1 : 0);
}

// A link to the moment on the screen: its time, rounded up to the millisecond
// so that it names the same frame, and the frame rate when it is not the usual.
function copyLink() {
  const show = plonkavia.show;
  if (!show || !document.body.classList.contains('playing'))
    return;
  const fps = Number(options.get('fps') || (facts && facts.fps) || 30);
  const ms = Math.ceil(show._web_frame_on_display() * 1000 / fps);
  const params = new URLSearchParams();
  params.set('t', clock(ms / 1000, 3));
  if (options.has('fps'))
    params.set('fps', options.get('fps'));
  const link = `${location.origin}${location.pathname}${query(params)}`;
  const note = $('link-note');
  note.textContent = `link to this moment: ${link}`;
  note.classList.remove('hidden');
  plonkavia.lastLink = link;
  if (navigator.clipboard)
    navigator.clipboard.writeText(link).then(() => { note.textContent = `copied: ${link}`; }, () => {});
  setTimeout(() => note.classList.add('hidden'), 6000);
}

document.addEventListener('fullscreenchange', () =>
  document.body.classList.toggle('fullscreen', document.fullscreenElement !== null));
$('pause-button').addEventListener('click', togglePause);
$('fullscreen-button').addEventListener('click', toggleFullscreen);
$('link-button').addEventListener('click', copyLink);
$('console-button').addEventListener('click', toggleConsole);

// Hurry: Esc held for as long as the control is held (by touch, pointer or key).
const hurry = $('hurry-button');
hurry.addEventListener('pointerdown', e => {
  hurry.setPointerCapture(e.pointerId);
  hurryHeld(true);
});
for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
  hurry.addEventListener(type, () => hurryHeld(false));
hurry.addEventListener('keydown', e => {
  if ((e.key === 'Enter' || e.key === ' ') && !e.repeat)
    hurryHeld(true);
});
hurry.addEventListener('keyup', e => {
  if (e.key === 'Enter' || e.key === ' ')
    hurryHeld(false);
});
hurry.addEventListener('contextmenu', e => e.preventDefault());

// A tap or click on the picture is a key press for the show; it also brings
// the controls up.
$('stage').addEventListener('pointerdown', () => {
  pressForShow(SCANCODE_SPACE, true);
  pressForShow(SCANCODE_SPACE, false);
  showControls(true);
});
document.addEventListener('pointermove', e => {
  if (e.pointerType === 'mouse')
    showControls(true);
});
controls.addEventListener('focusin', () => showControls(true));

// The viewer's keys are the page's: P pauses, F11 and Alt+Enter switch full
// screen, Tab moves among the controls (it brings them up first, and the
// browser moves the focus as usual). Taken in the capture phase, so that the
// show's key handler never sees them (they must not count as the show's key
// presses).
for (const type of ['keydown', 'keyup']) {
  window.addEventListener(type, e => {
    if (e.key !== 'Tab')
      return;
    e.stopImmediatePropagation();
    if (type === 'keydown')
      showControls(true);
  }, true);
}

function viewerKey(e) {
  if (e.code === 'KeyP' && !e.altKey && !e.ctrlKey && !e.metaKey)
    return togglePause;
  if (e.code === 'F11' || (e.code === 'Enter' && e.altKey))
    return toggleFullscreen;
  return null;
}

for (const type of ['keydown', 'keyup', 'keypress']) {
  window.addEventListener(type, e => {
    const action = viewerKey(e);
    if (!action)
      return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (type === 'keydown' && !e.repeat)
      action();
  }, true);
}

load();
