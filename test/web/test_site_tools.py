#!/usr/bin/python3
"""The web site's build and server tools on small sites of their own (no browser, no emscripten):
the server's types, compressed copies, revalidation and refusal to leave the site; the site
builder's bundle index, manifest and worker version."""
import http.client
import json
import pathlib
import subprocess
import sys
import tempfile
import threading
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools" / "web"
sys.path.insert(0, str(TOOLS))
import make_site  # noqa: E402
import serve  # noqa: E402


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.tmp.name)
        self.site = root / "site"
        self.site.mkdir()
        (self.site / "index.html").write_text("<p>page</p>")
        (self.site / "kana.wasm").write_bytes(b"\0asm" + b"\1" * 4000)
        (self.site / "kana.wasm.br").write_bytes(b"brotli copy")
        (self.site / "kana.wasm.gz").write_bytes(b"gzip copy")
        (root / "secret.txt").write_text("outside the site")
        serve.SiteHandler.root = self.site.resolve()
        self.server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), serve.SiteHandler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.tmp.cleanup()

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection(*self.server.server_address[:2])
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_each_encoding_as_the_browser_accepts_it(self):
        cases = [
            ("gzip, deflate, br", "br", b"brotli copy"),
            ("gzip", "gzip", b"gzip copy"),
            ("br;q=0, gzip", "gzip", b"gzip copy"),
            ("", None, b"\0asm" + b"\1" * 4000),
        ]
        for accept, encoding, body in cases:
            with self.subTest(accept=accept):
                response, got = self.get("/kana.wasm", {"Accept-Encoding": accept})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(got, body)

    def test_an_unchanged_file_is_a_304_and_every_answer_is_revalidated(self):
        first, _ = self.get("/kana.wasm", {"Accept-Encoding": "br"})
        self.assertEqual(first.getheader("Cache-Control"), "no-cache")
        again, body = self.get("/kana.wasm", {"Accept-Encoding": "br",
                                              "If-None-Match": first.getheader("ETag")})
        self.assertEqual((again.status, body), (304, b""))
        # The gzip copy is another body: its tag is not the Brotli copy's.
        other, _ = self.get("/kana.wasm", {"Accept-Encoding": "gzip",
                                           "If-None-Match": first.getheader("ETag")})
        self.assertEqual(other.status, 200)

    def test_nothing_outside_the_site_and_no_copy_by_its_own_name(self):
        for path in ("/../secret.txt", "/%2e%2e/secret.txt", "/kana.wasm.br", "/missing.js"):
            with self.subTest(path=path):
                response, _ = self.get(path)
                self.assertEqual(response.status, 404)

    def test_the_folder_gives_the_page(self):
        response, body = self.get("/?driver=1")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Type"), "text/html; charset=utf-8")
        self.assertEqual(body, b"<p>page</p>")


class SiteBuilderTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.tmp.name)
        self.site, self.media, self.icons = root / "site", root / "media", root / "icons"
        for name in ("kana.js", "kana.wasm", "kana.data"):
            self.site.mkdir(exist_ok=True)
            (self.site / name).write_text(name * 200)
        for path, data in (("Japanese/a.png", b"A" * 7), ("raw/a.ogg", b"B" * 5),
                           ("ReibunImages/a_eximg.png", b"C" * 3)):
            (self.media / path).parent.mkdir(parents=True, exist_ok=True)
            (self.media / path).write_bytes(data)
        for size in make_site.ICON_SIZES:
            folder = self.icons / "hicolor" / f"{size}x{size}" / "apps"
            folder.mkdir(parents=True)
            (folder / "kana.png").write_bytes(b"png %d" % size)

    def tearDown(self):
        self.tmp.cleanup()

    def build(self):
        page = pathlib.Path(__file__).resolve().parents[2] / "web"
        result = subprocess.run([sys.executable, str(TOOLS / "make_site.py"), str(self.site),
                                 str(page), str(self.media), str(self.icons), "/assets"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        worker = (self.site / "sw.js").read_text()
        version = worker.split('const VERSION = "', 1)[1].split('"', 1)[0]
        files = json.loads(worker.split("const FILES = ", 1)[1].split(";", 1)[0])
        later = json.loads(worker.split("const LATER = ", 1)[1].split(";", 1)[0])
        return version, files + later

    def test_the_bundle_index_places_every_file(self):
        self.build()
        index = json.loads((self.site / "media.json").read_text())
        bundle = (self.site / "media.bin").read_bytes()
        self.assertEqual(index["root"], "/assets")
        self.assertEqual(index["bytes"], len(bundle))
        found = {f["path"]: bundle[f["offset"]:f["offset"] + f["size"]] for f in index["files"]}
        self.assertEqual(found, {"Japanese/a.png": b"A" * 7, "raw/a.ogg": b"B" * 5,
                                 "ReibunImages/a_eximg.png": b"C" * 3})

    def test_the_worker_keeps_every_file_and_its_version_follows_their_content(self):
        version, files = self.build()
        self.assertEqual(set(files), {"./", "index.html", "kana.js", "kana.wasm", "kana.data",
                                      "media.bin", "media.json", "manifest.webmanifest",
                                      "icon-192.png", "icon-512.png"})
        self.assertEqual(self.build()[0], version)
        (self.media / "raw/a.ogg").write_bytes(b"D" * 5)  # same size, other content
        self.assertNotEqual(self.build()[0], version)

    def test_the_manifest_names_both_icons(self):
        self.build()
        manifest = json.loads((self.site / "manifest.webmanifest").read_text())
        self.assertEqual([(i["src"], i["sizes"]) for i in manifest["icons"]],
                         [("icon-192.png", "192x192"), ("icon-512.png", "512x512")])
        self.assertEqual((self.site / "icon-512.png").read_bytes(), b"png 512")

    def test_a_site_without_the_linked_app_is_refused(self):
        (self.site / "kana.wasm").unlink()
        page = pathlib.Path(__file__).resolve().parents[2] / "web"
        result = subprocess.run([sys.executable, str(TOOLS / "make_site.py"), str(self.site),
                                 str(page), str(self.media), str(self.icons), "/assets"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("kana.wasm", result.stderr)


if __name__ == "__main__":
    unittest.main()
