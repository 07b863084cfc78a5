#!/usr/bin/env bash
# Regenerate Pellucor's raster pictures from the hand-drawn SVG sources in art/.
#
# Needs: rsvg-convert (librsvg2-bin) and ImageMagick 6 (/usr/bin/convert).
#
# Writes:
#   window/resources/pellucor-16.rgba, pellucor-32.rgba icon, reduced to 16 colours
#   window/resources/pellucor-64.rgba                   icon, full colour (high DPI)
#   window/resources/emblem.rgb, emblem@2x.rgb          emblem, 24-bit RGB, no alpha
#   window/resources/emblem.svg                         emblem as a drawing, its title's
#                                                       letters as outlines (no font needed)
#   (the window's pictures are plain pixels, row after row, 8 bits a channel,
#   RGBA or RGB: the program takes them as they are, with no image decoder)
#   packaging/icons/hicolor/<N>x<N>/apps/pellucor.png   N = 16 32 48 64 128 256
#   packaging/icons/hicolor/scalable/apps/pellucor.svg  copy of the icon SVG
#   win32/resources/pellucor.ico                        icon, 16 24 32 48 256 in one file
#   win32/resources/emblem.bmp, emblem@2x.bmp           emblem, 24-bit bitmaps for Windows
set -euo pipefail

script_dir="$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd -- "${script_dir}/.." && pwd)"

RSVG="${RSVG:-rsvg-convert}"
CONVERT="${CONVERT:-/usr/bin/convert}"

command -v "${RSVG}" >/dev/null 2>&1 || {
    echo "make-art.sh: rsvg-convert not found (install librsvg2-bin)" >&2
    exit 1
}
[[ -x "${CONVERT}" ]] || {
    echo "make-art.sh: ImageMagick convert not found at ${CONVERT}" >&2
    exit 1
}

icon_svg="${root}/art/pellucor-icon.svg"
emblem_svg="${root}/art/pellucor-emblem.svg"
res_dir="${root}/window/resources"
hicolor_dir="${root}/packaging/icons/hicolor"
win32_dir="${root}/win32/resources"

for f in "${icon_svg}" "${emblem_svg}"; do
    [[ -f "${f}" ]] || { echo "make-art.sh: missing ${f}" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf -- "${tmp}"' EXIT

mkdir -p "${res_dir}"

# Render the icon SVG to an RGBA PNG of the given size.
render_icon() { # width height out
    "${RSVG}" --width "$1" --height "$2" "${icon_svg}" --output "$3"
}

# Strip dates and other chunks that change from run to run, so regenerating
# gives byte-identical files.
png_clean=(-strip -define png:exclude-chunks=date,time)

# Plain pixels of a PNG, 8 bits a channel: RGBA or RGB.
raw_pixels() { # channels in.png out
    "${CONVERT}" "$2" -depth 8 "$1:$3"
}

# --- window icons ---------------------------------------------------------
# 16 and 32: reduced to at most 16 colours, indexed, no dithering. The palette
# keeps a few alpha levels so the rounded corners stay smooth.
for n in 16 32; do
    render_icon "${n}" "${n}" "${tmp}/icon-${n}.png"
    "${CONVERT}" "${tmp}/icon-${n}.png" +dither -colors 16 -type PaletteAlpha \
        "${png_clean[@]}" "PNG:${tmp}/pellucor-${n}.png"
    raw_pixels RGBA "${tmp}/pellucor-${n}.png" "${res_dir}/pellucor-${n}.rgba"
done
# 64: twice the 32 one, full colour, for high-DPI screens.
render_icon 64 64 "${tmp}/icon-64.png"
"${CONVERT}" "${tmp}/icon-64.png" "${png_clean[@]}" "PNG32:${tmp}/pellucor-64.png"
raw_pixels RGBA "${tmp}/pellucor-64.png" "${res_dir}/pellucor-64.rgba"

# --- emblem -----------------------------------------------------------------
# 24-bit RGB, no alpha; the canvas is drawn green edge to edge, and any stray
# transparency is flattened onto that same green.
make_emblem() { # w h out
    "${RSVG}" --width "$1" --height "$2" "${emblem_svg}" --output "${tmp}/emblem-$1.png"
    "${CONVERT}" "${tmp}/emblem-$1.png" -background '#00FF00' -alpha remove -alpha off \
        "${png_clean[@]}" "PNG24:${tmp}/emblem-$1-flat.png"
    raw_pixels RGB "${tmp}/emblem-$1-flat.png" "$3"
}
make_emblem 125 87 "${res_dir}/emblem.rgb"
make_emblem 250 174 "${res_dir}/emblem@2x.rgb"
# The web page draws the emblem from this at any pixel ratio beyond twice.
"${RSVG}" --format svg "${emblem_svg}" --output "${res_dir}/emblem.svg"

# --- desktop icon theme -----------------------------------------------------
for n in 16 32 48 64 128 256; do
    d="${hicolor_dir}/${n}x${n}/apps"
    mkdir -p "${d}"
    render_icon "${n}" "${n}" "${tmp}/theme-${n}.png"
    "${CONVERT}" "${tmp}/theme-${n}.png" "${png_clean[@]}" "PNG32:${d}/pellucor.png"
done
mkdir -p "${hicolor_dir}/scalable/apps"
cp -- "${icon_svg}" "${hicolor_dir}/scalable/apps/pellucor.svg"

# --- Windows -----------------------------------------------------------------
# One .ico with every size Windows asks for (the 256 one stored as PNG), and
# the emblem as uncompressed 24-bit bitmaps, bottom-up as Windows keeps them.
mkdir -p "${win32_dir}"
icon_frames=()
for n in 16 24 32 48 256; do
    render_icon "${n}" "${n}" "${tmp}/win-${n}.png"
    "${CONVERT}" "${tmp}/win-${n}.png" "${png_clean[@]}" "PNG32:${tmp}/win-${n}-clean.png"
    icon_frames+=("${tmp}/win-${n}-clean.png")
done
"${CONVERT}" "${icon_frames[@]}" "${win32_dir}/pellucor.ico"
for size in 125x87:emblem 250x174:emblem@2x; do
    "${CONVERT}" -size "${size%%:*}" -depth 8 "rgb:${res_dir}/${size#*:}.rgb" \
        -type TrueColor "BMP3:${win32_dir}/${size#*:}.bmp"
done

echo "make-art.sh: pictures written under ${root}/window/resources, ${win32_dir} and ${hicolor_dir}"
