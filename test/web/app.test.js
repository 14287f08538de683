// The web build in Debian's Chromium, on an emulated phone: a learner's way by touch from the
// title to a written kana, progress that outlives a reload, the app starting with no network
// after the first visit, and the browser's back gesture as the back key.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { PHONE, launch, serve } = require("./browser");
const { openApp, drive, waitFor, touch, touchStroke, guide } = require("./app");

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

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
  await waitFor(page, "expect.store.flushed");

  await page.reload();
  await openApp(page, server.url);
  await expectProgress(page, 10, 1);
  await context.close();
});

test("after the first visit the app starts with no network, from the service worker", async () => {
  const { context, page } = await phonePage();
  await openApp(page, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 60000 });
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 5;
  }, null, { timeout: 60000 });
  await context.setOffline(true);
  await page.reload();
  await openApp(page, server.url);
  // The card pictures come from the offline copy too.
  await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 60000 });
  assert.ok((await drive(page, "expect.scene LoginScene")).ok);
  await context.close();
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
