// Debian's chromium, headless, driven by puppeteer-core (which brings no
// browser of its own). The sandbox cannot run as root, so it is left out then.
import puppeteer from 'puppeteer-core';

export async function launchBrowser() {
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--autoplay-policy=user-gesture-required',
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    '--window-size=1280,1024',
  ];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args,
    defaultViewport: {width: 1280, height: 960},
  });
}
