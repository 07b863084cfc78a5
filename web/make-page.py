#!/usr/bin/env python3
"""Makes pellucor.html, one file that holds the whole web page, all but its
quiz and its window in the start state, which the program's own page writer
puts in next (web/writepage.cpp), as it does for a teacher's page.

The program's WebAssembly and the cues go in gzip-compressed, the pictures
as PNG and the emblem's drawing as gzip-compressed SVG; each in base64, in a script element of its own that the browser never
runs. The page's script inflates them with the browser's DecompressionStream.
Emscripten's script goes in as it is, a script of the page's own that the
page's script runs when it needs it (data-encoding "script"). The page
states its policy: no network, no script made from strings, and only its
own scripts, each named by its hash (SHA-256), which no change of the quiz
or the start view touches.
Standard library only; the same inputs always give the same page.
"""

import argparse
import base64
import gzip
import hashlib
import html
import pathlib
import re
import struct
import zlib


def compact(script: str) -> str:
    """The page's script without what only its reader needs: its comment
    lines, blank lines and indentation. Each line ends where it ended, so
    the script means what it meant; no text of it spans lines (a template
    literal that did would be refused)."""
    lines = [line.strip() for line in script.splitlines()]
    if any(line.count("`") % 2 for line in lines):
        raise SystemExit("make-page.py: the page's script holds a text over several lines")
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def without_notes(shell: str) -> str:
    """The page's frame without what only its reader needs: its comments,
    but the start view's place, and its own scripts compacted as the
    page's script is."""
    shell = re.sub(r"<!--(?!/?pellucor-start-view-->).*?-->\n?", "", shell, flags=re.DOTALL)
    return re.sub(r"(<script(?![^>]*octet-stream)[^>]*>)(.*?)(</script>)",
                  lambda script: script[1] + compact(script[2]) + script[3], shell, flags=re.DOTALL)


def gzipped(data: bytes) -> bytes:
    return gzip.compress(data, compresslevel=9, mtime=0)


def png(pixels: bytes, width: int, height: int, channels: int) -> bytes:
    """Plain pixels, row after row, 8 bits a channel, as a PNG."""
    stride = width * channels
    if len(pixels) != stride * height:
        raise SystemExit(f"make-page.py: {width}x{height}x{channels} pixels do not fit")
    rows = b"".join(b"\0" + pixels[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind: bytes, data: bytes) -> bytes:
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    colour_type = {3: 2, 4: 6}[channels]
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def block(name: str, data: bytes, encoding: str, place: str = "page") -> str:
    """One file; "program": one that goes in the program's folder."""
    return (f'<script type="application/octet-stream" data-file="{html.escape(name)}" '
            f'data-encoding="{encoding}" data-place="{place}">'
            f'{base64.b64encode(data).decode()}</script>')


def policy(page: str) -> str:
    """The page's Content-Security-Policy: nothing from the network, its
    pictures from data: URLs, its styles its own, WebAssembly compiled, and
    of scripts only those the page holds, each by the hash of its text."""
    scripts = [body for attributes, body in
               re.findall(r"<script([^>]*)>(.*?)</script>", page, flags=re.DOTALL)
               if "application/octet-stream" not in attributes or 'data-encoding="script"' in attributes]
    hashes = " ".join(f"'sha256-{base64.b64encode(hashlib.sha256(body.encode()).digest()).decode()}'"
                      for body in scripts)
    return ("default-src 'none'; connect-src 'none'; img-src data:; style-src 'unsafe-inline'; "
            f"script-src {hashes} 'wasm-unsafe-eval'; base-uri 'none'")


def emblem_size(look: pathlib.Path) -> tuple[int, int]:
    """The emblem's width and height in pixels at 96 dpi, as the look's table
    (screen/look.h) places it."""
    text = look.read_text(encoding="utf-8")
    per_pixel = re.search(r"TwipsPerPixel\s*=\s*(\d+)", text)
    row = re.search(r"\{Control::Image1,[^{]*\{\s*\d+,\s*\d+,\s*(\d+),\s*(\d+)\}", text)
    if not per_pixel or not row:
        raise SystemExit(f"make-page.py: {look} does not place the emblem")
    return int(row[1]) // int(per_pixel[1]), int(row[2]) // int(per_pixel[1])


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--shell", type=pathlib.Path, required=True)
    parser.add_argument("--script", type=pathlib.Path, nargs="+", required=True,
                        help="the page's script, in files put together in this order")
    parser.add_argument("--program", type=pathlib.Path, required=True,
                        help="Emscripten's script; its .wasm lies beside it")
    parser.add_argument("--sounds", type=pathlib.Path, nargs="+", required=True)
    parser.add_argument("--emblem", type=pathlib.Path, nargs=3, required=True,
                        help="its pixels at one and two to one, and its drawing (SVG)")
    parser.add_argument("--look", type=pathlib.Path, required=True,
                        help="screen/look.h, which places the emblem")
    parser.add_argument("--icon", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    wasm = args.program.with_suffix(".wasm")
    width, height = emblem_size(args.look)
    program = [block("program.wasm", gzipped(wasm.read_bytes()), "gzip")]
    emblem = [
        block("emblem.png", png(args.emblem[0].read_bytes(), width, height, 3), "png"),
        block("emblem@2x.png", png(args.emblem[1].read_bytes(), 2 * width, 2 * height, 3), "png"),
        block("emblem.svg", gzipped(args.emblem[2].read_bytes()), "gzip"),
    ]
    cues = [block(sound.name, gzipped(sound.read_bytes()), "gzip", "program")
            for sound in args.sounds]
    icon = base64.b64encode(png(args.icon.read_bytes(), 32, 32, 4)).decode()

    script = compact("\n".join(part.read_text(encoding="utf-8") for part in args.script))
    glue = args.program.read_text(encoding="utf-8")
    for text, name in [(script, args.script), (glue, args.program)]:
        if "</script" in text.lower():
            raise SystemExit(f"make-page.py: {name} would end its own script element")
    page = without_notes(args.shell.read_text(encoding="utf-8"))
    for marker, value in [
        ("@ICON@", "data:image/png;base64," + icon),
        ("@EMBLEM@", "\n".join(emblem)),
        ("@PROGRAM@", "\n".join(program)),
        ("@GLUE@", glue),
        ("@CUES@", "\n".join(cues)),
        ("@SCRIPT@", script),
    ]:
        if marker not in page:
            raise SystemExit(f"make-page.py: {args.shell} has no {marker}")
        page = page.replace(marker, value, 1)
    if "@POLICY@" not in page:
        raise SystemExit(f"make-page.py: {args.shell} has no @POLICY@")
    page = page.replace("@POLICY@", policy(page), 1)
    args.out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
