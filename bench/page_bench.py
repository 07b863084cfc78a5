#!/usr/bin/python3
"""The web page in a browser: its size, what takes its bytes, and in each
engine (Chromium, Firefox, WebKit, as the page's test drives them:
tests/web/engines.py) the time from navigation to the first frame with the
quiz on show, against a page of the same size that shows one label (the
least any page of that size costs: the browser reads every byte of it).
Each page is loaded LOADS times, in turn; a figure is the median. The
target is Chromium's; the other two engines are measured the same way.

"First frame": the browser's first contentful paint (Paint Timing), which
for the page is the quiz on show (nothing of it is drawn before), and for
the other page its label; from the start of navigation.

Usage: page_bench.py PAGE [LOADS [ENGINE...]]   (engines: those installed)
Prints one line per figure, "figure|measured|target|result", as
bench/run.sh gathers them; alone, a table.
"""

import pathlib
import re
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
sys.dont_write_bytecode = True  # no __pycache__ of one user's in the checkout
from engines import ENGINES, HarnessError, present  # noqa: E402  (the page test's engines)

PAGE = pathlib.Path(sys.argv[1]).resolve()
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 21
MEASURED = sys.argv[3:] or [engine for engine in ENGINES if present(engine)]
SIZE_TARGET = 512 * 1024
RATIO_TARGET = 1.5


def label_page(size):
    """A page of `size` bytes that shows one label in the window's font."""
    head = ('<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Label</title>'
            '</head><body><p style="font: bold 13.5pt \'Liberation Sans\'">Pellucor</p>'
            '<script type="application/octet-stream">')
    tail = '</script></body></html>\n'
    return head + "A" * (size - len(head) - len(tail)) + tail


def first_frame(browser, page):
    browser.load(page)
    return browser.script("""
        return new Promise((done) => {
          const look = () => {
            const [mark] = performance.getEntriesByName('first-contentful-paint');
            if (mark) { done(mark.startTime); } else { setTimeout(look, 5); }
          };
          look();
        });""")


def first_frames(engine, pages, folder):
    """The median first frame of each page in `engine`, loaded in turn."""
    try:
        browser = ENGINES[engine](folder)
    except HarnessError as error:
        sys.exit(f"page_bench: {engine} could not be started: {error}")
    try:
        version = browser.version()
        for page in pages:
            first_frame(browser, page)  # the browser's own start, not the page's
        times = {page: [] for page in pages}
        for _ in range(LOADS):
            for page in pages:
                times[page].append(first_frame(browser, page))
    finally:
        browser.quit()
    return version, [statistics.median(times[page]) for page in pages]


def parts(text):
    """The page's bytes by what they carry."""
    sizes = {name: len(body) for name, body in
             re.findall(r'data-file="([^"]+)"[^>]*>([^<]*)</script>', text)}
    quiz = re.search(r'id="pellucor-quiz"[^>]*>([^<]*)</script>', text)
    return [
        ("the program (script and WebAssembly, gzip, base64)",
         sizes.get("program.js", 0) + sizes.get("program.wasm", 0)),
        ("the three cues (gzip, base64)", sum(v for k, v in sizes.items() if k.endswith(".WAV"))),
        ("the emblem at 1x and 2x (PNG, base64)", sizes.get("emblem.png", 0) + sizes.get("emblem@2x.png", 0)),
        ("the sample quiz (base64)", len(quiz.group(1)) if quiz else 0),
    ]


def main():
    size = PAGE.stat().st_size
    rows = [(f"web page size, {PAGE.name}", f"{size / 1024:.1f} KiB", "<= 512 KiB",
             "met" if size <= SIZE_TARGET else "MISSED")]
    for what, bytes_ in parts(PAGE.read_text(encoding="utf-8")):
        rows.append((f"  of it, {what}", f"{bytes_ / 1024:.1f} KiB", "", ""))

    folder = pathlib.Path(tempfile.mkdtemp(prefix="pellucor-bench-"))
    try:
        measured = measure(size, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for row in rows + measured:
        print("|".join(row))


def measure(size, folder):
    """Rows of the first frames in each engine, measured in `folder`."""
    rows = []
    label = folder / "label.html"
    label.write_text(label_page(size), encoding="utf-8")
    for engine in MEASURED:
        version, (page_ms, label_ms) = first_frames(engine, [PAGE, label], folder)
        ratio = page_ms / label_ms
        target = engine == "chromium"
        rows.append((f"web page in {version}, navigation to first frame with the quiz on show "
                     f"(median of {LOADS})", f"{page_ms:.1f} ms", "", ""))
        rows.append((f"  same, against a page of its size with one label, {label_ms:.1f} ms",
                     f"{ratio:.2f}x", f"<= {RATIO_TARGET}x" if target else "",
                     ("met" if ratio <= RATIO_TARGET else "MISSED") if target else ""))
    return rows


if __name__ == "__main__":
    main()
