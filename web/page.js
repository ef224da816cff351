// The page around the show: the start overlay (the click that may start the
// sound in a browser; the show never sees it), the console text in a panel,
// full screen, and the viewer's keys, taken before the show can see them.
'use strict';

const consolePanel = document.getElementById('console');
const startOverlay = document.getElementById('start');
const startButton = document.getElementById('start-button');

// What the page measured, for whoever asks (the tests read it).
const plonkavia = {
  loadedAt: null,       // ms after navigation: the show is ready to start
  startedAt: null,      // ms: the click
  firstFrameAt: null,   // ms: the first frame shown
  lastFrameAt: null,
  framesShown: 0,
  ended: false,
  exitStatus: null,
  frameListener: null,  // (frame, pixels as a Uint8Array of 0x00RRGGBB words) => void
};
window.plonkavia = plonkavia;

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

function showConsole(show) {
  consolePanel.classList.toggle('hidden', !show);
}

// The show's command line: the colour depth answered (32), and the frame rate
// when the address asks for one (?fps=70 shows the show at VGA speed).
const showArguments = ['--depth', '32'];
const fps = new URLSearchParams(location.search).get('fps');
if (fps)
  showArguments.push('--fps', fps);

var Module = {
  canvas: document.getElementById('canvas'),
  print: consoleWrite,
  printErr: text => {
    consoleWrite(text);
    console.error(text);
  },
  // Nothing is typed: a read of the standard input gets its end at once
  // (the browser's default would be a dialog).
  stdin: () => null,
  setStatus: text => {
    if (text && !plonkavia.loadedAt)
      startButton.textContent = text.replace(/\(.*\)/, '').trim() || 'loading\u2026';
  },
  onRuntimeInitialized: () => {
    plonkavia.loadedAt = performance.now();
    startButton.textContent = 'start the show';
    startButton.disabled = false;
    startButton.focus();
  },
  onShowFrame: (frame, pixels, count) => {
    const now = performance.now();
    if (plonkavia.firstFrameAt === null)
      plonkavia.firstFrameAt = now;
    plonkavia.lastFrameAt = now;
    plonkavia.framesShown++;
    if (plonkavia.frameListener)
      plonkavia.frameListener(frame, HEAPU8.subarray(pixels, pixels + count * 4));
  },
  onExit: status => {
    plonkavia.ended = true;
    plonkavia.exitStatus = status;
    showConsole(true);
  },
};

startButton.addEventListener('click', () => {
  startOverlay.classList.add('hidden');
  plonkavia.startedAt = performance.now();
  Module.canvas.focus();
  Module.callMain(showArguments);
});

function toggleFullscreen() {
  if (document.fullscreenElement)
    document.exitFullscreen();
  else
    document.documentElement.requestFullscreen().catch(() => {});
}

document.getElementById('fullscreen-button').addEventListener('click', toggleFullscreen);
document.getElementById('console-button').addEventListener('click', () =>
  showConsole(consolePanel.classList.contains('hidden')));

// The viewer's keys are the page's: P pauses, F11 and Alt+Enter switch full
// screen. Taken in the capture phase, so that the show's key handler never
// sees them (they must not count as the show's key presses).
function viewerKey(e) {
  if (e.code === 'KeyP' && !e.altKey && !e.ctrlKey && !e.metaKey)
    return () => Module._web_toggle_pause && Module._web_toggle_pause();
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

if (location.protocol === 'file:') {
  startButton.textContent = 'this page needs a web server';
  document.getElementById('start-note').textContent =
    'Browsers do not let a page read its own files from the disk: serve this folder ' +
    '(for instance with python3 -m http.server in it) and open it from there.';
}
