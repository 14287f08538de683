#!/usr/bin/python3
"""Serves the web build's static site on the loopback interface.

usage: serve.py SITE_DIR PORT

Each file goes out with its own type (WebAssembly must be application/wasm for the browser to
compile it while it downloads) and, when the browser accepts it, as the Brotli or gzip copy the
site build wrote beside it (NAME.br, NAME.gz). Every response says "no-cache": the browser asks
again each time and gets a 304 when nothing changed, so a new version is seen at once; the
offline copy is the service worker's own cache, which this does not affect.
"""
import email.utils
import http.server
import os
import pathlib
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".bin": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
# Encodings in the order they are preferred, with the suffix of their precompressed copy.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        if name:
            accepted.add(name.strip().lower())
    return accepted


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "kana-site"
    root = pathlib.Path(".")

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        candidate = (self.root / path.lstrip("/")).resolve()
        # Nothing outside the site, and never a precompressed copy by its own name.
        if self.root not in candidate.parents or candidate.suffix in (".br", ".gz"):
            return None
        return candidate if candidate.is_file() else None

    def respond(self, send_body):
        file = self.resolve()
        if file is None:
            self.send_error(404)
            return
        body, encoding = file, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            copy = file.with_name(file.name + suffix)
            if name in accepted and copy.is_file():
                body, encoding = copy, name
                break
        stat = body.stat()
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        self.send_response(304 if self.headers.get("If-None-Match") == etag else 200)
        self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.headers.get("If-None-Match") == etag:
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if send_body:
            with open(body, "rb") as stream:
                try:
                    while chunk := stream.read(1 << 16):
                        self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the page went away mid-download

    def log_message(self, format, *args):
        if os.environ.get("KANA_WEB_LOG"):
            super().log_message(format, *args)


def main(argv):
    if len(argv) != 3:
        print("usage: serve.py SITE_DIR PORT", file=sys.stderr)
        return 2
    SiteHandler.root = pathlib.Path(argv[1]).resolve()
    if not (SiteHandler.root / "index.html").is_file():
        print(f"serve.py: no site in {SiteHandler.root} (build it first)", file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(argv[2])), SiteHandler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"Serving the web app at http://{host}:{port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
