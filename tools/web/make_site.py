#!/usr/bin/python3
"""Completes the web build's static site around the linked app.

usage: make_site.py SITE_DIR PAGE_DIR MEDIA_DIR ICON_DIR ASSET_ROOT

SITE_DIR already holds the linked app (kana.js, kana.wasm and kana.data, the title's assets).
This adds:
  - the page (PAGE_DIR/index.html) and the web app manifest with the icons at 192 and 512
    (ICON_DIR/hicolor/NxN/apps/*.png);
  - the card pictures and voices of MEDIA_DIR as one bundle, media.bin, with its index
    media.json (each file's path under ASSET_ROOT, the app's asset folder, and its place);
  - the service worker (PAGE_DIR/sw.js) with the version, a hash of every other file's content,
    and the lists of files it keeps offline (the bundle apart: the page fetches it later);
  - a Brotli (when the brotli tool is present) and a gzip copy of every file that shrinks by
    it, for the server to send to browsers that accept them.
"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

APP_FILES = ("kana.js", "kana.wasm", "kana.data")
ICON_SIZES = (192, 512)
# Files that do not shrink enough are sent as they are.
WORTH_COMPRESSING = 0.95
THEME = "#D94834"
BACKGROUND = "#FFF8EC"


# The bundle's order: the page writes each file as soon as it has arrived, so what a learner
# meets first (the voices, then the kana pictures) comes first.
MEDIA_ORDER = ("raw", "Japanese")


def media_order(relative):
    top = relative.parts[0]
    rank = MEDIA_ORDER.index(top) if top in MEDIA_ORDER else len(MEDIA_ORDER)
    return (rank, relative.as_posix())


def pack_media(media, site, root):
    files, offset = [], 0
    with open(site / "media.bin", "wb") as out:
        paths = [p for p in media.rglob("*") if p.is_file()]
        for path in sorted(paths, key=lambda p: media_order(p.relative_to(media))):
            data = path.read_bytes()
            out.write(data)
            files.append({"path": path.relative_to(media).as_posix(), "offset": offset,
                          "size": len(data)})
            offset += len(data)
    index = {"root": root.rstrip("/"), "bytes": offset, "files": files}
    (site / "media.json").write_text(json.dumps(index, separators=(",", ":")), encoding="utf-8")


def copy_icons(icons, site):
    names = []
    for size in ICON_SIZES:
        found = sorted((icons / "hicolor" / f"{size}x{size}" / "apps").glob("*.png"))
        if not found:
            raise SystemExit(f"make_site: no {size}x{size} icon under {icons}")
        name = f"icon-{size}.png"
        shutil.copyfile(found[0], site / name)
        names.append((name, size))
    return names


def write_manifest(site, icons):
    manifest = {
        "name": "Kana Note",
        "short_name": "Kana Note",
        "description": "Learn to read, hear and write the Japanese kana.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any"} for name, size in icons],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n",
                                               encoding="utf-8")


def site_files(site):
    return sorted(p for p in site.iterdir()
                  if p.is_file() and p.suffix not in (".br", ".gz") and p.name != "sw.js")


def version_of(files):
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.name.encode() + b"\0")
        digest.update(hashlib.sha256(path.read_bytes()).digest())
    return digest.hexdigest()[:16]


# What the page fetches after the title: on the first visit the worker keeps it as it passes.
LATER = ("media.bin",)


def write_worker(page, site, files):
    template = (page / "sw.js").read_text(encoding="utf-8")
    names = ["./"] + [p.name for p in files if p.name not in LATER]
    later = [p.name for p in files if p.name in LATER]
    worker = (template.replace("@VERSION@", version_of(files))
              .replace("@FILES@", json.dumps(names)).replace("@LATER@", json.dumps(later)))
    (site / "sw.js").write_text(worker, encoding="utf-8")


def precompress(path):
    size = path.stat().st_size
    for suffix in (".br", ".gz"):
        stale = path.with_name(path.name + suffix)
        if stale.exists():
            stale.unlink()
    if shutil.which("brotli"):
        # The best quality for all but the picture bundle, which is mostly PNG and Vorbis
        # already and would take minutes at it.
        quality = "11" if size < 8 << 20 else "9"
        subprocess.run(["brotli", "-f", "-q", quality, "-o", f"{path}.br", str(path)], check=True)
    with open(path, "rb") as source, gzip.open(f"{path}.gz", "wb", compresslevel=9) as out:
        shutil.copyfileobj(source, out)
    for suffix in (".br", ".gz"):
        copy = path.with_name(path.name + suffix)
        if copy.exists() and copy.stat().st_size > size * WORTH_COMPRESSING:
            copy.unlink()


def main(argv):
    if len(argv) != 6:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    site, page, media, icons = (pathlib.Path(a).resolve() for a in argv[1:5])
    root = argv[5]
    missing = [name for name in APP_FILES if not (site / name).is_file()]
    if missing:
        print(f"make_site: the linked app is missing from {site}: {' '.join(missing)}",
              file=sys.stderr)
        return 1
    shutil.copyfile(page / "index.html", site / "index.html")
    pack_media(media, site, root)
    write_manifest(site, copy_icons(icons, site))
    files = site_files(site)
    write_worker(page, site, files)
    for path in files + [site / "sw.js"]:
        precompress(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
