// The live app in a page, seen through window.kanaDriver (one line of the driver's commands,
// as README's table lists them) and touched through Playwright's touchscreen.
"use strict";

const CANVAS_W = 720, CANVAS_H = 1280;

// Opens the app with its driver switched on and waits for the title.
async function openApp(page, url) {
  await page.goto(url + "?driver=1");
  await waitForTitle(page);
}

// After a reload: the title again.
async function waitForTitle(page) {
  await waitFor(page, "expect.scene LoginScene", 60000);
}

// Runs one driver line; resolves to { ok, message }.
async function drive(page, line) {
  return page.evaluate((l) => {
    if (typeof window.kanaDriver !== "function") return { ok: false, message: "no driver yet" };
    let answer;
    try {
      answer = window.kanaDriver(l);
    } catch (e) {
      return { ok: false, message: "the app threw: " + e };
    }
    if (typeof answer === "string") return { ok: !/^fail|error/i.test(answer), message: answer };
    return { ok: Boolean(answer && answer.ok), message: String((answer && answer.message) || "") };
  }, line);
}

// Polls a driver check until it holds (the browser runs in real time, not on a virtual clock).
async function waitFor(page, line, timeout = 15000) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = await drive(page, line);
    if (last.ok) return last;
    if (Date.now() > until) throw new Error(`"${line}" did not hold: ${last.message}`);
    await page.waitForTimeout(100);
  }
}

// The objects of the screen, from the driver's dump (which the app prints to the console):
// each object's canvas position (origin at the centre, y up), scale and published fields.
async function layout(page) {
  const lines = [];
  const listen = (message) => lines.push(message.text());
  page.on("console", listen);
  const { message } = await drive(page, "dump");
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
  page.off("console", listen);
  const objects = new Map();
  for (const line of [...message.split("\n"), ...lines]) {
    const m = /^ *(\S.*?) pos=\((-?[\d.]+),(-?[\d.]+)\) scale=\((-?[\d.]+),(-?[\d.]+)\)(.*)$/.exec(line);
    if (m && !objects.has(m[1]))
      objects.set(m[1], { x: Number(m[2]), y: Number(m[3]), sx: Number(m[4]), sy: Number(m[5]),
                          fields: m[6] });
  }
  return objects;
}

// A canvas point (origin at the centre, y up) as a point on the page.
async function toPage(page, x, y) {
  const box = await page.locator("canvas#canvas").boundingBox();
  return { x: box.x + (x + CANVAS_W / 2) * box.width / CANVAS_W,
           y: box.y + (CANVAS_H / 2 - y) * box.height / CANVAS_H };
}

async function touch(page, name) {
  const node = (await layout(page)).get(name);
  if (!node) throw new Error(`no object ${name} on the screen`);
  const at = await toPage(page, node.x, node.y);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger drawn along POINTS (canvas coordinates): touchstart, a touchmove a frame, touchend.
async function touchStroke(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const at = [];
  for (const p of points) at.push(await toPage(page, p.x, p.y));
  const send = (type, point) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [],
  });
  await send("touchStart", at[0]);
  for (const point of at.slice(1)) {
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    await send("touchMove", point);
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  await send("touchEnd", null);
  await cdp.detach();
}

// The writing box's guide for the next stroke, in canvas coordinates.
async function guide(page) {
  const objects = await layout(page);
  const view = objects.get("WriteLineView");
  if (!view) throw new Error("no writing box on the screen");
  const m = / guide=(\S+(?: -?[\d.]+,-?[\d.]+)*)/.exec(view.fields);
  if (!m) throw new Error("the writing box publishes no guide");
  return m[1].split(" ").map((pair) => {
    const [x, y] = pair.split(",").map(Number);
    return { x: view.x + view.sx * x, y: view.y + view.sy * y };
  });
}

module.exports = { openApp, waitForTitle, drive, waitFor, layout, touch, touchStroke, guide };
