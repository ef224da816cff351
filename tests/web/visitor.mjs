// The page as a visitor meets it, each check on a page of its own: the front
// before any click, loading on a slow link and its failures, bad options in
// the address, accessibility, touch, a link to a moment and the chapters.
import {readPng} from './png.mjs';

const sleep = ms => new Promise(r => setTimeout(r, ms));
const SCENES = 8;

export function clock(seconds) {
  const minutes = Math.floor(seconds / 60);
  return `${minutes}:${String(Math.floor(seconds - minutes * 60)).padStart(2, '0')}`;
}

// A page of its own at `query`, its console errors collected; `before` runs
// before the page is opened (network emulation, interception).
async function openPage(ctx, query, {width = 1280, height = 800, before, touch = false} = {}) {
  const page = await ctx.browser.newPage();
  page.errors = [];
  page.on('console', m => {
    if (m.type() === 'error')
      page.errors.push(m.text());
  });
  page.on('pageerror', e => page.errors.push(e.message));
  if (touch)
    await page.emulate({
      viewport: {width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
      userAgent: await ctx.browser.userAgent(),
    });
  else
    await page.setViewport({width, height});
  if (before)
    await before(page);
  await page.goto(ctx.url + query);
  return page;
}

const ready = page => page.waitForFunction(() => plonkavia.loadedAt !== null, {timeout: 60000});
const text = (page, selector) => page.$eval(selector, e => e.innerText);

// Before any click: the title picture over at least a fifth of the window,
// the show's own length and no other, the controls, the scenes, a favicon.
async function front(ctx) {
  const page = await openPage(ctx, '');
  await ready(page);
  const shot = `${ctx.work}/front.png`;
  await page.screenshot({path: shot});
  const {pixels} = readPng(shot);
  const lit = pixels.filter(p => Math.max(p >> 16, (p >> 8) & 255, p & 255) > 48).length;
  ctx.figures.front = `${(100 * lit / pixels.length).toFixed(1)} % of the 1280x800 window is picture (not near-black)`;
  ctx.check(lit >= 0.2 * pixels.length, 'before any click, at least 20 % of the window is a picture');
  const body = await text(page, 'body');
  const length = clock(ctx.native.length / ctx.native.fps);
  const lengths = body.match(/\b\d+:\d\d\b(?= long)|\b(?:\w+ )?minutes?\b/g) || [];
  ctx.figures.length = `the front says "${lengths.join('", "')}" of a show of ${length}`;
  ctx.check(lengths.length === 1 && lengths[0] === length, `the front gives the show's length (${length}) and no other`);
  ctx.check(/Esc held/.test(body) && /P pauses/.test(body) && /tap on the picture/.test(body),
            'the front names the controls for keys and for touch');
  const chapters = await page.$$eval('#front .chapters a', links => links.map(a => a.getAttribute('href')));
  ctx.check(chapters.length === SCENES && chapters.every(h => /^\?t=\d+:\d+$/.test(h)),
            `the front lists the ${SCENES} scenes as links to their moments (${chapters.join(' ')})`);
  const icon = await page.evaluate(async () => {
    const image = new Image();
    image.src = document.querySelector('link[rel=icon]').href;
    await image.decode();
    const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4)
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return {w: image.naturalWidth, colours: colours.size};
  });
  ctx.check(icon.w >= 16 && icon.colours > 16, `the favicon is a picture (${icon.w} px wide, ${icon.colours} colours)`);
  await accessible(ctx, page, '#front');
  ctx.check(page.errors.length === 0, `no console error on the front${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  await page.close();

  const noScript = await ctx.browser.newPage();
  await noScript.setJavaScriptEnabled(false);
  await noScript.setViewport({width: 1280, height: 800});
  await noScript.goto(ctx.url);
  const plain = await text(noScript, 'body');
  ctx.check(/needs JavaScript/.test(plain) && !/loading/i.test(plain),
            'without JavaScript the front says what it needs, and nothing waits for ever');
  await noScript.close();
}

// Accessible names, and a contrast of at least 4.5:1 for every visible text
// and control border within `scope`, on the colours behind them.
async function accessible(ctx, page, scope) {
  const found = await page.evaluate(scope => {
    const rgba = c => (c.match(/[\d.]+/g) || ['0', '0', '0', '0']).map(Number).concat([1]).slice(0, 4);
    const luminance = ([r, g, b]) => {
      const f = c => (c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
    };
    const over = (top, under) => top.slice(0, 3).map((c, i) => c * top[3] + under[i] * (1 - top[3]));
    const behind = e => {
      const layers = [];
      for (let at = e; at; at = at.parentElement)
        layers.push(rgba(getComputedStyle(at).backgroundColor));
      return layers.reverse().reduce((under, top) => over(top, under), [0, 0, 0]);
    };
    const ratio = (a, b) => {
      const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
      return (x + 0.05) / (y + 0.05);
    };
    const visible = e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const low = [];
    for (const e of document.querySelectorAll(`${scope} *`)) {
      if (!visible(e))
        continue;
      const ownText = [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim());
      const style = getComputedStyle(e);
      if (ownText) {
        const r = ratio(over(rgba(style.color), behind(e)), behind(e));
        if (r < 4.5)
          low.push(`${e.tagName.toLowerCase()} "${e.textContent.trim().slice(0, 20)}" ${r.toFixed(2)}:1`);
      }
      if (e.matches('button, a') && parseFloat(style.borderTopWidth) > 0) {
        const r = ratio(rgba(style.borderTopColor), behind(e.parentElement));
        if (r < 4.5)
          low.push(`border of ${e.tagName.toLowerCase()} "${e.textContent.trim()}" ${r.toFixed(2)}:1`);
      }
    }
    const name = e => e && (e.getAttribute('aria-label') ||
                            (e.getAttribute('aria-labelledby') &&
                             document.getElementById(e.getAttribute('aria-labelledby')).textContent) ||
                            e.textContent).trim();
    const unnamed = [...document.querySelectorAll('canvas, [role=dialog], [role=toolbar], button, a, pre')]
                        .filter(e => !name(e)).map(e => e.id || e.tagName);
    return {low, unnamed};
  }, scope);
  ctx.check(found.low.length === 0, `contrast of at least 4.5:1 in ${scope}${found.low.length ? ': ' + found.low.join(', ') : ''}`);
  ctx.check(found.unnamed.length === 0, `every control, the canvas and the dialogs have names${found.unnamed.length ? ': not ' + found.unnamed : ''}`);
}

// An 8 Mbit/s link: a figure of progress within 3 s. A missing, damaged or
// refused file: said on the page in words, within 15 s.
async function loading(ctx) {
  const slow = await openPage(ctx, '', {
    before: page => page.emulateNetworkConditions({download: 8e6 / 8, upload: 8e6 / 8, latency: 20}),
  });
  const at = Date.now();
  await slow.waitForFunction(() => /\d+ %/.test(document.getElementById('load-progress').textContent), {timeout: 3000})
      .catch(() => {});
  const said = await text(slow, '#load-progress');
  ctx.figures.slowLink = `"${said}" ${Date.now() - at} ms after navigation on 8 Mbit/s`;
  ctx.check(/\d+ % \([\d.]+ of [\d.]+ MB\)/.test(said) && Date.now() - at <= 3000,
            'on an 8 Mbit/s link the loading shows its progress within 3 s');
  await slow.close();

  const failures = [
    {what: 'a missing data file', file: 'plonkavia.data', answer: {status: 404, body: 'not found'}, said: /plonkavia\.data.*404/},
    {what: 'a damaged data file', file: 'plonkavia.data', answer: {status: 200, body: 'short'}, said: /plonkavia\.data came damaged/},
    {what: 'a program the browser refuses', file: 'plonkavia.wasm', answer: {status: 200, body: 'not a program'},
     said: /browser refused the show's program/},
    {what: 'a missing program', file: 'plonkavia.js', answer: {status: 404, body: ''}, said: /plonkavia\.js could not be loaded/},
  ];
  for (const f of failures) {
    const page = await openPage(ctx, '', {
      before: async page => {
        await page.setRequestInterception(true);
        page.on('request', r => r.url().endsWith(f.file) ? r.respond(f.answer) : r.continue());
      },
    });
    const at = Date.now();
    await page.waitForFunction(() => plonkavia.failure, {timeout: 15000}).catch(() => {});
    const problems = await text(page, '#problems');
    const button = await page.$eval('#start-button', b => !b.hidden);
    ctx.check(f.said.test(problems) && !button && Date.now() - at <= 15000,
              `${f.what} is said on the page within 15 s, and no start offered ("${problems.slice(0, 90)}...")`);
    await page.close();
  }
}

// Options: said on the front at once, and the button says what it will do.
async function addressOptions(ctx) {
  const cases = [
    {query: '?fps=abc', said: /fps=abc.*usual 30 frames/, button: 'start the show'},
    {query: '?fps=1000', said: /fps=1000.*usual 30 frames/, button: 'start the show'},
    {query: '?fps=70', said: null, button: 'start the show at 70 frames a second'},
    {query: '?t=later', said: /start at "later".*starts at its beginning/, button: 'start the show'},
    {query: '?t=50:0', said: null, button: 'start at 50:0'},
    {query: '?colour=red', said: /colour=red.*does not know/, button: 'start the show'},
  ];
  for (const c of cases) {
    const page = await openPage(ctx, c.query);
    await ready(page);
    const problems = await text(page, '#problems'), button = await text(page, '#start-button');
    ctx.check((c.said ? c.said.test(problems) : problems === '') && button === c.button,
              `${c.query}: ${c.said ? `said before any click ("${problems}")` : 'taken'}, the button says "${button}"`);
    if (c.query === '?fps=abc') {
      await page.click('#start-button');
      await page.waitForFunction(() => plonkavia.firstFrameAt !== null, {timeout: 30000});
      const status = await page.evaluate(() => plonkavia.exitStatus);
      ctx.check(status === null && !(await text(page, '#console')).includes('--help'),
                `${c.query}: the show plays at the usual rate, with no message for a terminal`);
    }
    await page.close();
  }
}

// ?t=50:0: the first frame shown is the capture's first at or after 50:0,
// it and the next 29 have the capture's CRCs, it comes within 15 s of the
// click, and the sound starts there. A link copied there brings the visitor
// back to the same frame; a chapter sets the moment.
async function moment(ctx, recordFrames) {
  const page = await openPage(ctx, '?t=50:0');
  await ready(page);
  await recordFrames(page);
  await page.click('#start-button');
  const seekSeen = await page.waitForFunction(() => !document.getElementById('seek').classList.contains('hidden') ||
                                                    plonkavia.firstFrameAt !== null, {timeout: 5000});
  await seekSeen.dispose();
  const seekSign = await page.$eval('#seek', e => e.innerText);
  await page.waitForFunction(() => record.frames.length >= 30, {timeout: 60000});
  const took = await page.evaluate(() => plonkavia.firstFrameAt - plonkavia.startedAt);
  const frames = await page.evaluate(() => record.frames.slice(0, 30));
  const expected = ctx.native.from50.slice(0, 30);
  const [first] = frames[0];
  ctx.figures.moment = `?t=50:0: first frame ${first} (the capture's --from 50:0 begins at ${expected[0].frame}) ` +
      `${Math.round(took)} ms after the click; ${frames.filter(([f, crc], i) => expected[i] && f === expected[i].frame &&
                                                                      crc === expected[i].crc).length} of 30 identical`;
  ctx.check(first === expected[0].frame, '?t=50:0 starts at the capture\'s first frame at or after 50:0');
  ctx.check(frames.every(([f, crc], i) => f === expected[i].frame && crc === expected[i].crc),
            '?t=50:0: it and the next 29 frames are the capture\'s');
  ctx.check(took <= 15000, `?t=50:0 comes within 15 s of the click (${Math.round(took)} ms)`);
  ctx.check(/going to 50:0/.test(seekSign), `the way to the moment is shown ("${seekSign.replace(/\s+/g, ' ')}")`);
  await sleep(1500);
  const song = await page.evaluate(() => [plonkavia.show._web_song_position(), plonkavia.show._web_sound_gaps()]);
  ctx.check(song[0] >= 50 && song[1] < 0.05, `the sound plays from the moment on (position ${song[0]}, gaps ${song[1]} s)`);

  // The link to the moment on the screen, opened: the same frame first.
  await page.mouse.move(600, 400);
  await page.mouse.move(610, 410);
  await page.click('#link-button');
  const link = await page.evaluate(() => plonkavia.lastLink);
  const onDisplay = await page.evaluate(() => plonkavia.show._web_frame_on_display());
  const note = await text(page, '#link-note');
  await page.close();
  const back = await openPage(ctx, link.slice(ctx.url.length));
  await ready(back);
  await recordFrames(back);
  await back.click('#start-button');
  await back.waitForFunction(() => record.frames.length > 0, {timeout: 60000});
  const again = await back.evaluate(() => record.frames[0][0]);
  ctx.check(note.includes(link) && Math.abs(again - onDisplay) <= 1,
            `a link to the moment on the screen (${link.slice(ctx.url.length)}, frame ${onDisplay}) starts there (${again})`);
  await back.close();

  const chapters = await openPage(ctx, '');
  await ready(chapters);
  await chapters.click('#front .chapters li:nth-child(5) a');
  const chosen = [await text(chapters, '#start-button'), await chapters.evaluate(() => location.search)];
  ctx.check(/^start at \d:\d\d, /.test(chosen[0]) && chosen[1] === '?t=50:1',
            `a chapter sets the moment ("${chosen[0]}", ${chosen[1]})`);
  await chapters.close();
}

// At 390x844 with touch: a tap is a key press and brings the controls up;
// every visible control at least 44x44; pause, hurry and full screen by touch.
async function touch(ctx) {
  const page = await openPage(ctx, '', {width: 390, height: 844, touch: true});
  await ready(page);
  await page.tap('#start-button');
  await page.waitForFunction(() => plonkavia.firstFrameAt !== null, {timeout: 30000});
  await page.touchscreen.tap(195, 300);
  await sleep(200);
  const small = await page.evaluate(() => [...document.querySelectorAll('button, a')]
      .filter(e => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden')
      .map(e => [e.textContent.trim(), e.getBoundingClientRect()])
      .filter(([, r]) => r.width < 44 || r.height < 44).map(([t, r]) => `${t} ${r.width}x${r.height}`));
  const shown = await page.$$eval('#controls button', b => b.filter(e => e.getClientRects().length).length);
  ctx.check(shown >= 3 && small.length === 0,
            `at 390x844 a tap brings ${shown} controls, every visible one at least 44x44${small.length ? ': not ' + small : ''}`);
  const tapOn = async selector => {
    const box = await (await page.$(selector)).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await tapOn('#pause-button');
  await sleep(300);
  const paused = await page.evaluate(() => [plonkavia.show._web_is_paused(), plonkavia.framesShown,
                                             !document.getElementById('paused-sign').classList.contains('hidden')]);
  await sleep(800);
  const still = await page.evaluate(() => plonkavia.framesShown);
  await tapOn('#pause-button');
  await sleep(500);
  const resumed = await page.evaluate(() => [plonkavia.show._web_is_paused(), plonkavia.framesShown]);
  ctx.check(paused[0] === 1 && paused[2] && still === paused[1] && resumed[0] === 0 && resumed[1] > still,
            'pause by touch: the frames stand still under a "paused" sign, and go on at the next tap');
  await tapOn('#fullscreen-button');
  await sleep(500);
  const full = await page.evaluate(() => document.fullscreenElement === document.documentElement);
  await page.evaluate(() => document.exitFullscreen());
  ctx.check(full, 'full screen by touch');
  await sleep(300);
  await page.touchscreen.tap(195, 300);
  await sleep(200);
  const box = await (await page.$('#hurry-button')).boundingBox();
  await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
  const ended = await page.waitForFunction(() => plonkavia.ended, {timeout: 120000}).then(() => true, () => false);
  await page.touchscreen.touchEnd();
  await sleep(300);
  const after = await page.evaluate(() => [plonkavia.exitStatus, plonkavia.runs]);
  ctx.check(ended && after[0] === 0 && after[1] === 1,
            `hurry held down by touch hurries the show to its end, and lifting the finger starts nothing (${after})`);
  ctx.check(page.errors.length === 0, `no console error with touch${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  await page.close();
}

export async function visitorChecks(ctx, recordFrames) {
  await front(ctx);
  await loading(ctx);
  await addressOptions(ctx);
  await moment(ctx, recordFrames);
  await touch(ctx);
}
