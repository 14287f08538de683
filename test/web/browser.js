// What the web tests and benchmarks share: the site server of the web build, Debian's Chromium
// (found on PATH or in KANA_CHROMIUM; no browser is ever downloaded) and a phone to emulate.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const ROOT = path.resolve(__dirname, "../..");
const SITE = process.env.KANA_WEB_SITE || path.join(ROOT, "build-web/site");

// A phone in portrait: 390 x 844 CSS pixels at 3 device pixels each, touch first.
const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

function findChromium() {
  if (process.env.KANA_CHROMIUM) return process.env.KANA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH (scripts/setup-web.sh installs it; KANA_CHROMIUM names another)");
}

// Headless with SwiftShader's WebGL, and none of the browser's own network traffic, which a
// closed network refuses.
function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--use-gl=angle",
           "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}

// Serves SITE_DIR on a free loopback port with the project's server; resolves to its address
// and a stop function.
function serve(siteDir = SITE) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(ROOT, "tools/web/serve.py"), siteDir, "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error("the site server stopped: " + code)));
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) {
        server.removeAllListeners("exit");
        resolve({ url: m[0], stop: () => server.kill() });
      }
    });
  });
}

module.exports = { ROOT, SITE, PHONE, findChromium, launch, serve };
