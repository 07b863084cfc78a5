#!/usr/bin/python3
"""The web page in a browser: its size, what takes its bytes, and in each
engine (Chromium, Firefox, WebKit, as the page's test drives them:
tests/web/engines.py), from the start of navigation:

- the first paint: the browser's first contentful paint (Paint Timing),
  which for the page is its window in the start state;
- the first key answered: N pressed once, at the first frame after the
  first paint, until the frame that shows the answer (the counter at
  question 1): a key pressed before the program is ready is kept for it;

each against a page of the same size that shows one label and answers a
key by changing it (the least any page of that size costs: the browser
reads every byte of it). In Chromium both again with the CPU slowed down
six times (DevTools' CPU throttling), as on a slow phone. Each page is
loaded LOADS times, in turn; a figure is the median. The key is sent by a
script put into a copy of each page, at the top of its head (before the
page's policy, which it is not subject to).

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
RATIO_TARGET = 1.2
SLOWDOWN = 6

# Presses N once at the first frame after the first paint, and notes the
# first paint and the frame that shows the answer.
MEASURING = """<script>
(() => {
  let pressed = false;
  const frame = (now) => {
    const [paint] = performance.getEntriesByName("first-contentful-paint");
    if (pressed && window.benchAnswered()) {
      window.benchTimes = [paint.startTime, now];
      return;
    }
    if (paint && !pressed) {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "n", code: "KeyN", bubbles: true }));
      pressed = true;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  window.benchAnswered = () => document.getElementById("Text4")?.value.startsWith(" 1 ")
    || document.getElementById("label")?.textContent === "Answered";
})();
</script>"""


def label_page(size):
    """A page of `size` bytes that shows one label in the window's font, and
    answers a key by changing it."""
    head = ('<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Label</title>'
            '</head><body><p id="label" style="font: bold 13.5pt \'Liberation Sans\'">Pellucor</p>'
            '<script>document.addEventListener("keydown", () => '
            '{ document.getElementById("label").textContent = "Answered"; });</script>'
            '<script type="application/octet-stream">')
    tail = '</script></body></html>\n'
    return head + "A" * (size - len(head) - len(tail)) + tail


def measuring_copy(page, folder, name):
    """The page with the measuring script at the top of its head."""
    text = page.read_text(encoding="utf-8")
    at = text.index("<head>") + len("<head>")
    copy = folder / name
    copy.write_text(text[:at] + MEASURING + text[at:], encoding="utf-8")
    return copy


def times_of(browser, page):
    """The first paint and the first key answered, in ms from navigation."""
    browser.load(page)
    return browser.script("""
        return new Promise((done) => {
          const look = () => { if (window.benchTimes) { done(window.benchTimes); } else { setTimeout(look, 5); } };
          look();
        });""")


def medians(engine, pages, folder, slowdown=1):
    """The median first paint and first key of each page in `engine`, loaded in turn."""
    try:
        browser = ENGINES[engine](folder)
    except HarnessError as error:
        sys.exit(f"page_bench: {engine} could not be started: {error}")
    try:
        version = browser.version()
        if slowdown != 1:
            browser.cdp("Emulation.setCPUThrottlingRate", {"rate": slowdown})
        for page in pages:
            times_of(browser, page)  # the browser's own start, not the page's
        times = {page: [] for page in pages}
        for _ in range(LOADS):
            for page in pages:
                times[page].append(times_of(browser, page))
    finally:
        browser.quit()
    return version, [[statistics.median(each[i] for each in times[page]) for i in (0, 1)]
                     for page in pages]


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
    pages = [measuring_copy(PAGE, folder, "page.html"), measuring_copy(label, folder, "label-measured.html")]
    runs = [(engine, 1) for engine in MEASURED]
    if "chromium" in MEASURED:
        runs.append(("chromium", SLOWDOWN))
    for engine, slowdown in runs:
        version, (page_ms, label_ms) = medians(engine, pages, folder, slowdown)
        slowed = f", CPU {slowdown}x slower" if slowdown != 1 else ""
        for i, what in enumerate(["first paint", "first key answered"]):
            ratio = page_ms[i] / label_ms[i]
            rows.append((f"web page in {version}{slowed}, navigation to {what} (median of {LOADS})",
                         f"{page_ms[i]:.1f} ms", "", ""))
            rows.append((f"  same, against a page of its size with one label, {label_ms[i]:.1f} ms",
                         f"{ratio:.2f}x", f"<= {RATIO_TARGET}x",
                         "met" if ratio <= RATIO_TARGET else "MISSED"))
    return rows


if __name__ == "__main__":
    main()
