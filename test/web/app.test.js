// The web build in Debian's Chromium, on an emulated phone: a learner's way by touch from the
// title to a written kana, progress that outlives a reload, the app starting with no network
// after the first visit, and the browser's back gesture as the back key.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { PHONE, SITE, launch, serve } = require("./browser");
const { openApp, waitForTitle, waitFor, touch, touchStroke, guide } = require("./app");

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// The service worker's caches: each name with how many files it holds.
function offlineCopies(page) {
  return page.evaluate(async () => {
    const copies = {};
    for (const name of await caches.keys()) copies[name] = (await (await caches.open(name)).keys()).length;
    return copies;
  });
}

// Waits until the worker holds one copy, of FILES files, and not the one named OLD.
async function waitForOfflineCopy(page, files, old = null) {
  for (let i = 0; i < 600; ++i) {
    const copies = Object.entries(await offlineCopies(page).catch(() => ({})));
    if (copies.length === 1 && copies[0][1] === files && copies[0][0] !== old) return copies[0][0];
    await page.waitForTimeout(100);
  }
  throw new Error("no complete offline copy: " + JSON.stringify(await offlineCopies(page)));
}

async function waitForCopies(page, wanted) {
  for (let i = 0; i < 600; ++i) {
    const copies = await offlineCopies(page).catch(() => ({}));
    if (JSON.stringify(copies) === JSON.stringify(wanted)) return;
    await page.waitForTimeout(100);
  }
  throw new Error("offline copies " + JSON.stringify(await offlineCopies(page)) + ", not " +
                  JSON.stringify(wanted));
}

function siteFiles(dir) {
  const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  const list = (name) => JSON.parse(new RegExp(`const ${name} = (\\[[^\\]]*\\]);`).exec(worker)[1]);
  return list("FILES").length + list("LATER").length;
}

async function phonePage() {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  page.on("pageerror", (e) => console.error("page error:", e.message));
  return { context, page };
}

// Writes the kana on the screen stroke by stroke along its guides, with a finger.
async function writeKana(page, strokes) {
  for (let i = 0; i < strokes; ++i) {
    await touchStroke(page, await guide(page));
    await waitFor(page, `expect.field WriteLineView m_nWriteCount ${(i + 1) % strokes}`);
  }
}

async function expectProgress(page, coins, count) {
  await waitFor(page, `expect.store GameCoin ${coins}`);
  await waitFor(page, `expect.store a_PracticeCount ${count}`);
}

test("a learner goes by touch from the title to writing あ, and a reload keeps the coins and count",
     async () => {
  const { context, page } = await phonePage();
  await openApp(page, server.url);
  await touch(page, "LoginShinaiButton");
  await waitFor(page, "expect.scale DialogBox_NoSiginIn 1 1");
  await touch(page, "DialogBox_NoSiginIn_Button");
  await waitFor(page, "expect.scene MainMenuScene", 20000);
  for (const [button, shown] of [
    ["Start_Button", "expect.active HiraganaButton true"],
    ["HiraganaButton", "expect.active CategoryNihongo_1 true"],
    ["CategoryNihongo_1", "expect.active PracticeSelectTopButtonRect true"],
    ["PracticeSelectTopButtonRect", "expect.active CharacterSelectPanel0 true"],
  ]) {
    await page.waitForTimeout(1200);  // the menu's pages slide in before they take touches
    await touch(page, button);
    await waitFor(page, shown);
  }
  await page.waitForTimeout(1200);
  await touch(page, "CharacterSelectPanel0");
  await waitFor(page, "expect.scene WritePracticeScene", 20000);
  await waitFor(page, 'expect.text NihongoYomi "あ[a]"');
  await page.waitForTimeout(800);

  await writeKana(page, 3);
  await expectProgress(page, 10, 1);
  await waitFor(page, 'expect.text CoreStateBar_Text "10"');
  await waitFor(page, 'expect.text.contains Reibun_Kaisu_Text "1"');
  // Back to the menu through the return dialog, which writes the progress.
  await page.waitForTimeout(1000);
  await touch(page, "ModoruButton");
  await waitFor(page, "expect.field WritePracticeSceneEventManeger m_nScreenType 1");
  await page.waitForTimeout(1000);
  await touch(page, "DialogBox_DialogReturnMenu_Button");
  await waitFor(page, "expect.scene MainMenuScene", 20000);
  await waitFor(page, "expect.store.flushed");

  await page.reload();
  await waitForTitle(page);
  await expectProgress(page, 10, 1);
  await context.close();
});

test("after the first visit the app starts with no network, from the service worker", async () => {
  const { context, page } = await phonePage();
  await openApp(page, server.url);
  await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 60000 });
  await waitForOfflineCopy(page, siteFiles(SITE));
  await context.setOffline(true);
  await page.reload();
  await waitForTitle(page);
  // The card pictures and voices come from the offline copy too.
  await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 60000 });
  await context.close();
});

test("a new version replaces the old offline copy whole, and the old copy goes", async () => {
  // A copy of the site, then the same site as the next build would make it: another page and
  // another version in the worker.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "kana-site-"));
  fs.cpSync(SITE, dir, { recursive: true });
  const copy = await serve(dir);
  try {
    const { context, page } = await phonePage();
    await openApp(page, copy.url);
    await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 60000 });
    const files = siteFiles(dir);
    const first = await waitForOfflineCopy(page, files);

    for (const name of ["index.html", "sw.js"])
      for (const suffix of [".br", ".gz"]) fs.rmSync(path.join(dir, name + suffix), { force: true });
    fs.appendFileSync(path.join(dir, "index.html"), "<!-- the next version -->\n");
    const worker = path.join(dir, "sw.js");
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const VERSION = "([^"]*)"/,
                                                                     'const VERSION = "$1-next"'));
    // The running version stays while the next one copies every file beside it; the page
    // started after that finds it ready, lets it take over and loads again from it, and the
    // old copy is deleted.
    await page.reload();
    await waitForCopies(page, { [first]: files, [first + "-next"]: files });
    await page.reload();
    const second = await waitForOfflineCopy(page, files, first);
    assert.equal(second, first + "-next");
    await waitFor(page, "expect.scene LoginScene", 60000);
    const served = await page.evaluate(() => fetch("index.html").then((r) => r.text()));
    assert.match(served, /the next version/);
    await context.close();
  } finally {
    copy.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("the browser's back gesture acts as the back key", async () => {
  const { context, page } = await phonePage();
  await openApp(page, server.url);
  // On the title the back key opens the exit confirmation.
  await page.goBack();
  await waitFor(page, "expect.scale DialogApplicationExit 1 1");
  await page.waitForTimeout(600);
  // A second back closes it again, and the page is still the app's.
  await page.goBack();
  await waitFor(page, "expect.scale DialogApplicationExit 0 0");
  assert.match(page.url(), /\?driver=1$/);
  await context.close();
});
