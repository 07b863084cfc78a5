#!/usr/bin/env python3
"""Makes pellucor.html, one file that holds the whole web page.

The compiled program (Emscripten's script and its WebAssembly) and the cues
go in gzip-compressed, the pictures as PNG, the sample quiz as its files'
bytes; each in base64, in a script element of its own that the browser never
runs. The page's script inflates them with the browser's DecompressionStream.
Standard library only; the same inputs always give the same page.
"""

import argparse
import base64
import gzip
import html
import pathlib
import re
import struct
import zlib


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


def quiz_text(files: list[pathlib.Path]) -> str:
    """The page's own quiz, as the program reads a page's quiz (shell/webpage.h):
    each file under its own name."""
    fields = [("folder", b"")] + [(file.name, file.read_bytes()) for file in files]
    return "\n" + "".join(f"{name}={base64.b64encode(value).decode()}\n" for name, value in fields)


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
    parser.add_argument("--emblem", type=pathlib.Path, nargs=2, required=True)
    parser.add_argument("--look", type=pathlib.Path, required=True,
                        help="screen/look.h, which places the emblem")
    parser.add_argument("--icon", type=pathlib.Path, required=True)
    parser.add_argument("--quiz", type=pathlib.Path, nargs=2, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    wasm = args.program.with_suffix(".wasm")
    width, height = emblem_size(args.look)
    program = [
        block("program.js", gzipped(args.program.read_bytes()), "gzip"),
        block("program.wasm", gzipped(wasm.read_bytes()), "gzip"),
        block("emblem.png", png(args.emblem[0].read_bytes(), width, height, 3), "png"),
        block("emblem@2x.png", png(args.emblem[1].read_bytes(), 2 * width, 2 * height, 3), "png"),
    ]
    cues = [block(sound.name, gzipped(sound.read_bytes()), "gzip", "program")
            for sound in args.sounds]
    icon = base64.b64encode(png(args.icon.read_bytes(), 32, 32, 4)).decode()

    script = "\n".join(part.read_text(encoding="utf-8") for part in args.script)
    if "</script" in script.lower():
        raise SystemExit(f"make-page.py: {args.script} would end its own script element")
    page = args.shell.read_text(encoding="utf-8")
    for marker, value in [
        ("@ICON@", "data:image/png;base64," + icon),
        ("@QUIZ@", quiz_text(args.quiz)),
        ("@PROGRAM@", "\n".join(program)),
        ("@CUES@", "\n".join(cues)),
        ("@SCRIPT@", script),
    ]:
        if marker not in page:
            raise SystemExit(f"make-page.py: {args.shell} has no {marker}")
        page = page.replace(marker, value, 1)
    args.out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
