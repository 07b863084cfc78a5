#!/usr/bin/python3
"""The web page in headless Chromium, in one run: its size, what takes its
bytes, and the time from navigation to the first frame with the quiz on
show, against a page of the same size that shows one label (the least any
page of that size costs: the browser reads every byte of it). Each page is
loaded LOADS times, in turn; a figure is the median.

"First frame": the browser's first contentful paint (Paint Timing), which
for the page is the quiz on show (nothing of it is drawn before), and for
the other page its label; from the start of navigation.

Usage: page_bench.py PAGE [LOADS]
Prints one line per figure, "figure|measured|target|result", as
bench/run.sh gathers them; alone, a table.
"""

import pathlib
import re
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = pathlib.Path(sys.argv[1]).resolve()
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 21
SIZE_TARGET = 512 * 1024
RATIO_TARGET = 1.5


def label_page(size):
    """A page of `size` bytes that shows one label in the window's font."""
    head = ('<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Label</title>'
            '</head><body><p style="font: bold 13.5pt \'Liberation Sans\'">Pellucor</p>'
            '<script type="application/octet-stream">')
    tail = '</script></body></html>\n'
    return head + "A" * (size - len(head) - len(tail)) + tail


def first_frame(driver, page):
    driver.get(page.as_uri())
    driver.set_script_timeout(30)
    return driver.execute_async_script("""
        const done = arguments[0];
        const look = () => {
          const [mark] = performance.getEntriesByName('first-contentful-paint');
          if (mark) { done(mark.startTime); } else { setTimeout(look, 5); }
        };
        look();""")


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

    label = pathlib.Path(tempfile.mkdtemp(prefix="pellucor-bench-")) / "label.html"
    label.write_text(label_page(size), encoding="utf-8")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--window-size=800,700"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        first_frame(driver, PAGE)  # the browser's own start, not the page's
        first_frame(driver, label)
        times = {PAGE: [], label: []}
        for _ in range(LOADS):
            for page in times:
                times[page].append(first_frame(driver, page))
    finally:
        driver.quit()
    page_ms, label_ms = statistics.median(times[PAGE]), statistics.median(times[label])
    ratio = page_ms / label_ms
    rows.append((f"web page, navigation to first frame with the quiz on show (median of {LOADS})",
                 f"{page_ms:.1f} ms", "", ""))
    rows.append((f"  same, against a page of its size with one label, {label_ms:.1f} ms",
                 f"{ratio:.2f}x", f"<= {RATIO_TARGET}x", "met" if ratio <= RATIO_TARGET else "MISSED"))
    for row in rows:
        print("|".join(row))


if __name__ == "__main__":
    main()
