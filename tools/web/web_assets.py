#!/usr/bin/python3
"""Makes the web build's asset folders from the desktop build's assets, small for a phone.

usage: web_assets.py BUILT_ASSETS SOURCE_ROOT OUT_DIR

OUT_DIR/core holds what the title needs and is packed into the page's preloaded bundle;
OUT_DIR/media holds the card pictures (the kana pictures and the example-word pictures) and the
spoken kana and words, which the page fetches after the title is up. On the way:
  - the fonts keep only the glyphs the app can show: every character of the authored texts and
    layouts, of the app's own source (its built-in strings and icons) and of the kana blocks;
    the textbook font, which only ever draws kana, keeps the kana, their punctuation and ASCII.
    Hinting is dropped (the browser draws at the device's pixel ratio, where it shows no
    difference) and the sans faces' subroutines are flattened, which compresses better;
  - PNGs are recompressed losslessly (optipng), so they look exactly the same;
  - the speech clips (espeak's 22 kHz mono) are encoded again at Vorbis quality 0, plenty for a
    voice; the synthesised effects keep their quality.
Each output file is made again only when its source is newer, so a second run is quick.
"""
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

# Folders of card pictures: fetched after the title rather than before it.
MEDIA_FOLDERS = ("Japanese", "ReibunImages")
# Authored text that may reach the screen.
TEXT_SUFFIXES = (".xml", ".txt", ".tsv", ".svg")
SOURCE_SUFFIXES = (".cpp", ".h")
# Characters the textbook font is asked for: ASCII, CJK punctuation, hiragana and katakana.
KLEE_RANGES = ((0x20, 0x7F), (0x3000, 0x3100))
VOICE_RATE = "22050"


def characters_of(paths):
    chars = set()
    for path in paths:
        chars |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return chars


def text_sources(built, source):
    texts = [p for p in built.rglob("*") if p.is_file() and p.suffix in TEXT_SUFFIXES]
    return texts + [p for p in (source / "src").rglob("*") if p.suffix in SOURCE_SUFFIXES]


def font_characters(texts):
    chars = characters_of(texts)
    for low, high in KLEE_RANGES:
        chars |= {chr(c) for c in range(low, high)}
    return {c for c in chars if c.isprintable() or c in "\u200d\ufe0f"}


def klee_characters():
    return {chr(c) for low, high in KLEE_RANGES for c in range(low, high)}


def is_stale(target, source, newest_input=0.0):
    if not target.exists():
        return True
    return target.stat().st_mtime < max(source.stat().st_mtime, newest_input)


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]} failed on {command[-1]}: {result.stderr.strip()}")


def subset_font(source, target, chars, face=0, flatten=False):
    # A collection's face becomes a single font file under the collection's name: FreeType
    # reads it by its content, and the app opens face 0 of it as before.
    chars_file = target.with_suffix(".chars")
    chars_file.write_text("".join(sorted(chars)), encoding="utf-8")
    command = [sys.executable, "-m", "fontTools.subset", str(source), f"--font-number={face}",
               f"--text-file={chars_file}", "--layout-features=*", "--no-hinting",
               f"--output-file={target}"]
    if flatten:
        command.append("--desubroutinize")
    try:
        run(command)
    finally:
        chars_file.unlink()


def optimise_png(source, target):
    tmp = target.with_name(target.name + ".tmp")
    run(["optipng", "-quiet", "-o2", "-strip", "all", "-clobber", "-out", str(tmp), str(source)])
    # optipng keeps the original when it cannot do better; either way the result is no larger.
    os.replace(tmp, target)


def reencode_ogg(source, target):
    if sample_rate(source) != VOICE_RATE:
        shutil.copy2(source, target)
        return
    tmp = target.with_name(target.stem + ".tmp.ogg")
    run(["sox", str(source), "-C", "0", str(tmp)])
    os.replace(tmp, target)


def sample_rate(path):
    return subprocess.run(["soxi", "-r", str(path)], capture_output=True, text=True).stdout.strip()


def is_media(path, relative):
    if relative.parts[0] in MEDIA_FOLDERS:
        return True
    return path.suffix == ".ogg" and sample_rate(path) == VOICE_RATE


def place(out, path, relative):
    return out / ("media" if is_media(path, relative) else "core") / relative


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    built, source, out = (pathlib.Path(a).resolve() for a in argv[1:])
    if not (built / "Fonts").is_dir():
        print(f"web_assets: no built assets in {built} (build the desktop app first)",
              file=sys.stderr)
        return 1
    texts = text_sources(built, source)
    chars = font_characters(texts)
    # A font is subset again when any text it covers has changed.
    newest_text = max(p.stat().st_mtime for p in texts)
    fonts = {
        "NotoSansCJK-Regular.ttc": (chars, True),
        "NotoSansCJK-Bold.ttc": (chars, True),
        "NotoColorEmoji.ttf": (chars, False),
        "KleeOne-SemiBold.ttf": (klee_characters(), False),
    }
    wanted = set()
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for path in sorted(built.rglob("*")):
            if not path.is_file():
                continue
            relative = path.relative_to(built)
            target = place(out, path, relative)
            wanted.add(target)
            is_font = relative.parts[0] == "Fonts" and path.name in fonts
            if not is_stale(target, path, newest_text if is_font else 0.0):
                continue
            target.parent.mkdir(parents=True, exist_ok=True)
            if is_font:
                subset_chars, flatten = fonts[path.name]
                jobs.append(pool.submit(subset_font, path, target, subset_chars, 0, flatten))
            elif path.suffix == ".png":
                jobs.append(pool.submit(optimise_png, path, target))
            elif path.suffix == ".ogg":
                jobs.append(pool.submit(reencode_ogg, path, target))
            else:
                shutil.copy2(path, target)
        for job in jobs:
            job.result()
    # Files whose source is gone leave the web build too.
    for path in sorted(out.rglob("*"), reverse=True):
        if path.is_file() and path not in wanted:
            path.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
