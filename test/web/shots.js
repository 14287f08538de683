// Screenshots of every screen of the web build as a phone shows it (390 x 844 at 3x, touch),
// for looking at by eye: node shots.js OUT_DIR (against a built site, as the tests run).
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { PHONE, launch, serve } = require("./browser");
const { openApp, drive, waitFor } = require("./app");

// Each shot: its file name and the driver lines that lead to it from the title.
const SHOTS = [
  ["title", []],
  ["title_help_dialog", ["tap HelpButton", "wait-real 1.2"]],
  ["title_exit_dialog", ["scene LoginScene", "wait-real 1", "key back", "wait-real 1.2"]],
  ["title_no_signin_dialog", ["scene LoginScene", "wait-real 1", "tap LoginShinaiButton", "wait-real 1.2"]],
  ["menu", ["scene MainMenuScene", "wait-real 2"]],
  ["menu_practice", ["tap Start_Button", "wait-real 1.5"]],
  ["menu_hiragana", ["tap HiraganaButton", "wait-real 1.5"]],
  ["handwriting", ["store.set PracticeIsHiragana int 1", "store.set PracticeCategoryNumber int 1",
                   "store.set NihongoPracticeStartNumber int 1", "scene WritePracticeScene",
                   "wait-real 2"]],
  ["handwriting_book", ["tap BookViewButton", "wait-real 2"]],
  ["picture_cards", ["store.set PictureIsHiragana int 1", "scene PicturePracticeScene", "wait-real 2"]],
  ["test", ["store.set TestTabBuy int 1", "scene TestScene", "wait-real 2"]],
  ["menu_exit_dialog", ["scene MainMenuScene", "wait-real 2", "key back", "wait-real 1.2"]],
];

(async () => {
  const out = path.resolve(process.argv[2] || "shots");
  fs.mkdirSync(out, { recursive: true });
  const server = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await openApp(page, server.url);
    await page.waitForFunction(() => window.kanaMediaReady === true, null, { timeout: 120000 });
    await page.waitForTimeout(1500);
    for (const [name, lines] of SHOTS) {
      for (const line of lines) {
        if (line.startsWith("wait-real ")) {
          await page.waitForTimeout(1000 * Number(line.split(" ")[1]));
          continue;
        }
        const answer = await drive(page, line);
        if (!answer.ok) console.warn(`${name}: "${line}": ${answer.message}`);
        if (line.startsWith("scene ")) await waitFor(page, `expect.scene ${line.split(" ")[1]}`);
      }
      await page.screenshot({ path: path.join(out, name + ".png") });
      console.log(path.join(out, name + ".png"));
    }
    await context.close();
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
