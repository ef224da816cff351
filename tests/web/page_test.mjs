// The web page in a real browser, against the native offline capture of the
// same show:
//   node page_test.mjs --site DIR --capture PATH --build DIR [--whole] [--shots DIR] [--report FILE]
// --build is the native build directory (it holds `data`); --whole plays the
// show to its end instead of ending it by holding Esc; --shots saves a
// screenshot of the page in several scenes; --no-visitor leaves out the checks
// of the page around the show (visitor.mjs). Prints the figures; exits 1 on a
// failure.
import {spawn, execFileSync} from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';
import {fileURLToPath} from 'url';
import zlib from 'zlib';
import {launchBrowser} from './browser.mjs';
import {readPng} from './png.mjs';
import {visitorChecks} from './visitor.mjs';

const args = process.argv.slice(2);
const option = name => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const site = path.resolve(option('--site'));
const capture = path.resolve(option('--capture'));
const buildDir = path.resolve(option('--build'));
const whole = args.includes('--whole');
const shots = option('--shots');
const reportFile = option('--report');
const visitor = !args.includes('--no-visitor');

const failures = [];
const figures = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok)
    failures.push(what);
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

// --- the native references: the title still and the frame timeline --------
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'plonkavia-web-'));
const titlePng = path.join(work, 'title.png'), timelineCsv = path.join(work, 'timeline.csv');
if (!execFileSync(capture, ['--help'], {encoding: 'utf8'}).includes('--timeline'))
  throw new Error(`${capture} writes no --timeline: the page's frames have nothing to be compared with`);
execFileSync(capture, ['--still', `0=${titlePng}`, '--timeline', timelineCsv], {cwd: buildDir, stdio: 'ignore'});
const title = readPng(titlePng);
const native = fs.readFileSync(timelineCsv, 'utf8').trim().split('\n').slice(1).map(line => {
  const [frame, time, pos, row, crc] = line.split(',');
  return {frame: Number(frame), time: Number(time), pos: Number(pos), row: Number(row), crc: Number(crc)};
});
const nativeCrc = new Map(native.map(f => [f.frame, f.crc]));
// The capture's clip from 50:0: the frames a link to that moment must show.
const from50Csv = path.join(work, 'from50.csv');
execFileSync(capture, ['--from', '50:0', '--timeline', from50Csv], {cwd: buildDir, stdio: 'ignore'});
const from50 = fs.readFileSync(from50Csv, 'utf8').trim().split('\n').slice(1).map(line => {
  const [frame, , , , crc] = line.split(',');
  return {frame: Number(frame), crc: Number(crc)};
});
// When a song position and row began on the native show: the first frame at or
// past it, provided the timeline has the frame just before (it does when it
// lists every frame).
function nativeTimeOf(pos, row) {
  const i = native.findIndex(n => n.pos > pos || (n.pos === pos && n.row >= row));
  if (i <= 0 || native[i].frame - native[i - 1].frame > 1)
    return NaN;
  return native[i].time;
}

// Records every frame's CRC-32 (of its 0x00RRGGBB words, little-endian, as
// the capture's timeline), the first frame's pixels, and every change of the
// song's position or row, into window.record of the page.
function recordFrames(page) {
  return page.evaluate(() => {
    const table = new Int32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++)
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c;
    }
    window.record = {frames: [], song: [], first: null};
    plonkavia.frameListener = (frame, bytes) => {
      let c = -1;
      for (let i = 0; i < bytes.length; i++)
        c = table[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
      record.frames.push([frame, (c ^ -1) >>> 0, performance.now()]);
      if (!record.first)
        record.first = Array.from(new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4));
    };
    let last = -1;
    setInterval(() => {
      if (!plonkavia.show || !plonkavia.show._web_song_position)
        return;
      const key = plonkavia.show._web_song_position() * 256 + plonkavia.show._web_song_row();
      if (key !== last)
        record.song.push([performance.now(), key >> 8, key & 255]);
      last = key;
    }, 2);
  });
}

// --- the transfer size of the page's files, as a host gzips them ----------
let gzipBytes = 0, rawBytes = 0;
for (const name of fs.readdirSync(site)) {
  const body = fs.readFileSync(path.join(site, name));
  rawBytes += body.length;
  gzipBytes += zlib.gzipSync(body, {level: 6}).length;
}
figures.transfer = `${(rawBytes / 1e6).toFixed(2)} MB, ${(gzipBytes / 1e6).toFixed(2)} MB gzipped`;

// --- serve the page as a static host would ---------------------------------
const server = spawn(fileURLToPath(new URL('../../scripts/serve-web', import.meta.url)), [site], {stdio: ['ignore', 'pipe', 'inherit']});
const url = await new Promise((resolve, reject) => {
  server.stdout.once('data', d => resolve(String(d).trim()));
  server.once('exit', () => reject(new Error('the server did not start')));
});

const browser = await launchBrowser();
try {
  if (visitor)
    await visitorChecks({browser, url, check, figures, work, native: {length: native.length, fps: 30, from50}},
                        recordFrames);
  const page = await browser.newPage();
  const errors = [];
  page.on('console', m => {
    if (m.type() === 'error')
      errors.push(m.text());
  });
  page.on('pageerror', e => errors.push(e.message));

  await page.goto(url);
  await page.waitForFunction(() => window.plonkavia.loadedAt !== null, {timeout: 60000});
  figures.loaded = `${Math.round(await page.evaluate(() => plonkavia.loadedAt))} ms after navigation`;
  check(await page.evaluate(() => !document.getElementById('front').classList.contains('hidden')),
        'the front waits for a click');

  await recordFrames(page);

  await page.click('#start-button');
  await page.waitForFunction(() => plonkavia.firstFrameAt !== null, {timeout: 30000});
  figures.firstFrame = `${Math.round(await page.evaluate(() => plonkavia.firstFrameAt - plonkavia.startedAt))} ms after the click`;
  await sleep(2000);
  const songAfterClick = await page.evaluate(() => [plonkavia.show._web_song_position(), plonkavia.show._web_song_row()]);
  check(songAfterClick[0] > 0 || songAfterClick[1] > 0, `the click starts the song (at ${songAfterClick} 2 s later)`);

  const first = await page.evaluate(() => record.first);
  check(first.length === title.pixels.length && first.every((p, i) => p === title.pixels[i]),
        'the title frame equals the native still');

  const shotTargets = [[0, 0, 'title'], [4, 0, 'earth'], [18, 0, 'spiral'], [52, 0, 'bump'], [80, 0, 'plasma']];
  const takeShots = async () => {
    const [pos, row] = await page.evaluate(() => [plonkavia.show._web_song_position(), plonkavia.show._web_song_row()]);
    while (shots && shotTargets.length && (pos > shotTargets[0][0] || (pos === shotTargets[0][0] && row >= shotTargets[0][1]))) {
      fs.mkdirSync(shots, {recursive: true});
      await page.screenshot({path: path.join(shots, `${shotTargets.shift()[2]}.png`)});
    }
  };

  // Real time: the song's progress over 20 s of the wall clock against the
  // native show's over the same stretch of song.
  const runFor = async ms => {
    for (const end = Date.now() + ms; Date.now() < end;) {
      await takeShots();
      await sleep(250);
    }
  };
  await runFor(34000);
  {
    const song = await page.evaluate(() => record.song);
    const started = await page.evaluate(() => plonkavia.startedAt);
    const timed = song.filter(s => !Number.isNaN(nativeTimeOf(s[1], s[2])));
    const a = timed.find(s => s[0] >= started + 3000);
    const b = timed.find(s => s[0] >= a[0] + 20000);
    const wall = (b[0] - a[0]) / 1000, nat = nativeTimeOf(b[1], b[2]) - nativeTimeOf(a[1], a[2]);
    figures.realTime = `${wall.toFixed(3)} s of wall clock for ${nat.toFixed(3)} s of song (${a[1]}:${a[2]} to ${b[1]}:${b[2]})`;
    check(Math.abs(wall / nat - 1) < 0.01, 'the song advances in real time (within 1 % over 20 s)');
  }

  let resumed = 0;  // the first frame recorded after the pause
  // P pauses: the song and the frames stand still until P again; the show
  // never sees the key.
  {
    const state = () => page.evaluate(() => [plonkavia.show._web_song_position(), plonkavia.show._web_song_row(), plonkavia.framesShown]);
    await page.keyboard.press('KeyP');
    await sleep(200);
    const before = await state();
    await sleep(1500);
    const during = await state();
    await page.keyboard.press('KeyP');
    resumed = await page.evaluate(() => record.frames.length);
    await sleep(1500);
    const after = await state();
    check(String(before) === String(during) && after[2] > during[2] && String(after) !== String(during),
          `P pauses and resumes the song and the frames (${before} / ${during} / ${after})`);
  }

  // The full-screen button: the whole page full screen, the picture still 4:3.
  {
    await page.click('#fullscreen-button');
    await sleep(500);
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {full: document.fullscreenElement === document.documentElement, w: r.width, h: r.height};
    });
    check(box.full && Math.abs(box.w * 3 - box.h * 4) <= 4, `the full-screen button (${box.w}x${box.h})`);
    // Left alone in full screen, the controls and the pointer go; a move brings them back.
    const looks = () => page.evaluate(() => [getComputedStyle(document.getElementById('canvas')).cursor,
                                             document.getElementById('controls').classList.contains('hidden')]);
    await sleep(3500);
    const idle = await looks();
    await page.mouse.move(300, 300);
    await page.mouse.move(320, 310);
    const moved = await looks();
    await page.evaluate(() => document.exitFullscreen());
    check(idle[0] === 'none' && idle[1] && moved[0] !== 'none' && !moved[1],
          `in full screen the pointer and the controls go while the show plays (${idle} / ${moved})`);
    // By keyboard alone: Tab reaches the controls even once they have gone.
    await page.focus('#canvas');
    await sleep(3500);
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => [document.activeElement.id,
                                               document.getElementById('controls').classList.contains('hidden')]);
    check(focused[0] === 'pause-button' && !focused[1], `Tab reaches the controls (${focused[0]})`);
    await page.focus('#canvas');
  }

  let escFrame = Infinity;  // the native show is not hurried: frames from here on differ
  if (whole) {
    while (!(await page.evaluate(() => plonkavia.ended)))
      await runFor(1000);
  } else {
    escFrame = await page.evaluate(() => record.frames[record.frames.length - 1][0] + 1);
    await page.keyboard.down('Escape');
    await page.waitForFunction(() => plonkavia.ended, {timeout: 120000});
    await page.keyboard.up('Escape');
  }
  const end = await page.evaluate(() => ({
    status: plonkavia.exitStatus,
    shown: !document.getElementById('ending').classList.contains('hidden'),
    farewell: document.getElementById('farewell').textContent,
    text: document.getElementById('console').textContent,
    frames: plonkavia.framesShown,
    played: (performance.now() - plonkavia.startedAt) / 1000,
    gaps: plonkavia.show._web_sound_gaps(),
  }));
  check(end.status === 0, `the show ends with status 0 (${end.status})`);
  check(end.shown && end.farewell.includes("voila c'est fini") && end.farewell.includes('qelm@example.org') &&
            !end.farewell.includes('Plonkavia !!!'),
        'the farewell, and only it, is shown at the end');
  // The farewell's last line where it can be read, at two usual window sizes.
  for (const [width, height] of [[1366, 768], [1280, 800]]) {
    await page.setViewport({width, height});
    await sleep(300);
    const line = await page.evaluate(() => {
      const box = document.getElementById('farewell'), node = box.firstChild;
      const range = document.createRange();
      range.setStart(node, node.textContent.lastIndexOf('\n') + 1);
      range.setEnd(node, node.textContent.length);
      const r = range.getBoundingClientRect(), b = box.getBoundingClientRect();
      return {text: range.toString(), top: r.top, bottom: r.bottom, inBox: r.top >= b.top && r.bottom <= b.bottom};
    });
    const lastLine = end.text.trim().split('\n').pop();
    check(line.text === lastLine && line.inBox && line.top >= 0 && line.bottom <= height,
          `at ${width}x${height} the farewell's last line "${line.text}" is in the window (${line.top}-${line.bottom})`);
  }
  await page.setViewport({width: 1280, height: 960});
  check(end.text.startsWith('Plonkavia !!!\n') && end.text.includes('lecture faces ok !'),
        'the banner and the mesh reader\'s lines are in the console panel');
  figures.gaps = `${(end.gaps * 1000).toFixed(0)} ms of ${end.played.toFixed(1)} s (${(100 * end.gaps / end.played).toFixed(3)} %)`;
  check(end.gaps / end.played < 0.005, 'audio gaps under 0.5 % of the time');

  const frames = await page.evaluate(() => record.frames);
  if (option('--dump'))
    fs.writeFileSync(option('--dump'), JSON.stringify({frames, song: await page.evaluate(() => record.song)}));
  const before = frames.filter(([frame]) => frame < escFrame);
  const last = before[before.length - 1][0];
  let identical = 0;
  for (const [frame, crc] of before)
    identical += nativeCrc.get(frame) === crc ? 1 : 0;
  const [f0, , t0] = frames[resumed], [f1, , t1] = before[before.length - 1];
  figures.frameRate = `${((f1 - f0) / ((t1 - t0) / 1000)).toFixed(2)} frames a second on the show's clock ` +
      `(frames ${f0} to ${f1}); ` +
      `${before.length} frames shown up to frame ${last}`;
  figures.identical = `${identical} of ${before.length} frames identical to the native ones at the same frame number` +
      (escFrame < Infinity ? ` (up to frame ${escFrame}, where Esc was held)` : '');
  check(before.every(([frame], i) => nativeCrc.has(frame) && (i === 0 || frame > before[i - 1][0])),
        'the frames shown are numbered as on the native clock');
  // The browser's sin and cos differ from glibc's in the last bit for a few
  // inputs, which may change a few frames of the spiral; nothing else may differ.
  check(identical >= 0.97 * before.length, 'the frames are those of the native show');
  // Play again: the show afresh, without a reload: the title frame first, the song from its start.
  {
    await page.waitForFunction(() => !document.getElementById('again-button').disabled, {timeout: 30000});
    await recordFrames(page);
    await page.evaluate(() => { window.sameDocument = true; });
    await page.click('#again-button');
    await page.waitForFunction(() => record.frames.length > 0, {timeout: 30000});
    await sleep(1500);
    const again = await page.evaluate(() => ({
      first: record.frames[0], runs: plonkavia.runs, sameDocument: window.sameDocument === true,
      song: [plonkavia.show._web_song_position(), plonkavia.show._web_song_row()],
      ending: !document.getElementById('ending').classList.contains('hidden'),
    }));
    check(again.sameDocument && again.runs === 2 && again.first[0] === 0 && again.first[1] === nativeCrc.get(0) && !again.ending &&
              again.song[0] === 0 && again.song[1] > 0,
          `"play again" starts the show afresh without a reload (frame ${again.first[0]}, song at ${again.song})`);
  }
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(work, {recursive: true, force: true});
}

for (const [name, value] of Object.entries(figures))
  console.log(`${name}: ${value}`);
if (reportFile)
  fs.writeFileSync(reportFile, JSON.stringify(figures, null, 2) + '\n');
if (failures.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
