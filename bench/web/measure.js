// The web build's sizes and speed in headless Chromium on an emulated phone, beside a bare SDL
// page built the same way (bench/web/bare_page.cpp), all in one run:
//   - bytes transferred (compressed as the server sends them) before the title's first frame,
//     and for the whole app once the card pictures and voices are in;
//   - start (navigation) to the title's first frame, app and bare page, median of ROUNDS cold
//     starts each;
//   - for each screen, the frame time (the animation-frame callback's duration) and WebGL draw
//     calls a frame, against the bare page drawing a screenshot of that screen whole.
// usage: node measure.js BARE_SITE_DIR [ROUNDS]   (bench/web/run.sh builds everything first)
"use strict";
const path = require("node:path");
const { PHONE, SITE, launch, serve } = require("../../test/web/browser");
const { openApp, drive, waitFor } = require("../../test/web/app");

const bareSite = process.argv[2];
const rounds = Number(process.argv[3] || 5);
const SAMPLE_FRAMES = 120;

// Counts draw calls and times each animation-frame callback; the first callback that draws is
// the first frame the page presents.
function instrument() {
  window.gpuDraws = 0;
  window.frameLog = [];
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ["drawArrays", "drawElements", "clear"]) {
      const original = proto[name];
      proto[name] = function (...args) {
        window.gpuDraws++;
        return original.apply(this, args);
      };
    }
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    const draws = window.gpuDraws, start = performance.now();
    callback(time);
    const end = performance.now();
    if (window.gpuDraws > draws) {
      if (window.firstDrawnFrame === undefined) window.firstDrawnFrame = end;
      window.frameLog.push({ ms: end - start, draws: window.gpuDraws - draws });
    }
  });
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};
const p99 = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.99))];
};

async function freshPage(browser) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(instrument);
  return { context, page: await context.newPage() };
}

// Every request that reached the network, the service worker's included (the page's answers
// from the worker are those same bytes once more, so they are left out).
async function transferred(context, log) {
  context.on("requestfinished", async (request) => {
    const at = Date.now();
    const sizes = await request.sizes().catch(() => null);
    const response = await request.response();
    if (sizes && response && !response.fromServiceWorker())
      log.push({ at, url: request.url(), bytes: sizes.responseBodySize + sizes.responseHeadersSize });
  });
}

async function sizes(browser, url) {
  const { context, page } = await freshPage(browser);
  const log = [];
  await transferred(context, log);
  await openApp(page, url);
  await page.waitForFunction(() => window.firstDrawnFrame !== undefined);
  const titleAt = Date.now();
  const beforeTitle = log.filter((r) => r.at <= titleAt).reduce((s, r) => s + r.bytes, 0);
  await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 120000 });
  await page.waitForTimeout(500);
  const whole = log.reduce((s, r) => s + r.bytes, 0);
  await context.close();
  return { beforeTitle, whole, files: log };
}

async function firstFrame(browser, url, ready) {
  const { context, page } = await freshPage(browser);
  await page.goto(url);
  await page.waitForFunction(ready, null, { timeout: 60000 });
  const ms = await page.evaluate(ready);
  await context.close();
  return ms;
}

async function sampleFrames(page) {
  await page.evaluate(() => { window.frameLog = []; });
  await page.waitForFunction((n) => window.frameLog.length >= n, SAMPLE_FRAMES, { timeout: 60000 });
  const frames = await page.evaluate(() => window.frameLog);
  return { median: median(frames.map((f) => f.ms)), p99: p99(frames.map((f) => f.ms)),
           draws: median(frames.map((f) => f.draws)) };
}

// The screens, each reached through the driver with the store it needs.
const SCREENS = [
  ["title", []],
  ["menu", ["scene MainMenuScene"]],
  ["handwriting", ["store.set PracticeIsHiragana int 1", "store.set PracticeCategoryNumber int 1",
                   "store.set NihongoPracticeStartNumber int 1", "scene WritePracticeScene"]],
  ["test", ["store.set TestTabBuy int 1", "scene TestScene"]],
  ["picture cards", ["store.set PictureIsHiragana int 1", "scene PicturePracticeScene"]],
];

async function screens(browser, url, bareUrl, shotDir) {
  const { context, page } = await freshPage(browser);
  await openApp(page, url);
  await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 120000 });
  const rows = [];
  for (const [label, lines] of SCREENS) {
    for (const line of lines) await drive(page, line);
    if (lines.length) await waitFor(page, `expect.scene ${lines[lines.length - 1].split(" ")[1]}`);
    await page.waitForTimeout(1500);
    const app = await sampleFrames(page);
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height };
    });
    const shot = path.join(shotDir, label.replace(/ /g, "_") + ".png");
    await page.locator("canvas#canvas").screenshot({ path: shot });
    const bare = await context.newPage();
    await bare.goto(`${bareUrl}bare.html?pixels=${path.basename(shot)}&w=${size.w}&h=${size.h}`);
    await bare.waitForFunction(() => (window.bareFrames || 0) > 10, null, { timeout: 60000 });
    const floor = await sampleFrames(bare);
    await bare.close();
    rows.push({ label, app, floor, size });
  }
  await context.close();
  return rows;
}

(async () => {
  const app = await serve(SITE);
  const bare = await serve(bareSite);
  const browser = await launch();
  try {
    const s = await sizes(browser, app.url);
    const mb = (b) => (b / 1e6).toFixed(3) + " MB";
    console.log(`transferred before the title's first frame: ${mb(s.beforeTitle)} (goal 3 MB)`);
    console.log(`transferred for the whole app: ${mb(s.whole)} (goal 25 MB)`);
    for (const f of s.files.sort((a, b) => b.bytes - a.bytes).slice(0, 6))
      console.log(`  ${path.basename(new URL(f.url).pathname) || "index.html"}: ${mb(f.bytes)}`);

    const appStarts = [], bareStarts = [];
    for (let i = 0; i < rounds; ++i) {
      appStarts.push(await firstFrame(browser, app.url + "?driver=1", () => window.firstDrawnFrame));
      bareStarts.push(await firstFrame(browser, bare.url + "bare.html", () => window.bareFirstFrame));
    }
    const a = median(appStarts), b = median(bareStarts);
    console.log(`start to the first frame (median of ${rounds}): app ${a.toFixed(0)} ms, ` +
                `bare SDL page ${b.toFixed(0)} ms, ${(a / b).toFixed(2)}x (goal 1.5x)`);

    for (const row of await screens(browser, app.url, bare.url, bareSite)) {
      console.log(`${row.label} (${row.size.w}x${row.size.h}): app median ${row.app.median.toFixed(2)} ms, ` +
                  `p99 ${row.app.p99.toFixed(2)} ms, ${row.app.draws} draw calls; bare page ` +
                  `${row.floor.median.toFixed(2)} ms, p99 ${row.floor.p99.toFixed(2)} ms, ` +
                  `${row.floor.draws} draw calls; ${(row.app.median / row.floor.median).toFixed(2)}x`);
    }
  } finally {
    await browser.close();
    app.stop();
    bare.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
