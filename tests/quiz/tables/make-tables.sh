#!/usr/bin/env bash
# Makes the table fixtures as a spreadsheet saves them: each source table
# below is opened in LibreOffice Calc and saved as text, with the separator,
# quoting and encoding of its name. The files it writes are committed; the
# tests do not need LibreOffice. Needs Debian's libreoffice-calc-nogui.
# Usage: make-tables.sh (from any folder; writes beside itself)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A teacher's table: a header row, a comma and a quote in a cell, a line
# break in a cell, an answer that holds "(", an empty reference, a fourth
# column, Polish and Hebrew.
cat >"$work/teacher.csv" <<'TABLE'
Pytanie,Odpowiedź,Źródło,Uwagi
Stolica Polski?,Warszawa,Geografia,
"Kto napisał ""Pana Tadeusza""?",Adam Mickiewicz,Literatura,epos
"Które jest większe, Wisła czy Odra?",Wisła (1047 km),"Geografia, rzeki",
"Wiersz
w dwóch wierszach?",Tak,,
מהי בירת ישראל?,ירושלים,גאוגרפיה,
TABLE

# One for Windows-1252: Western letters only.
cat >"$work/western.csv" <<'TABLE'
Frage,Antwort,Quelle
Hauptstadt von Österreich?,Wien,Geografie
"Größer, Rhein oder Main?",Rhein,"Geografie: Flüsse"
Ein „Zitat“ mit Anführungszeichen?,Ja,
TABLE

# NAME SOURCE FILTER: the separator, the quote and the encoding, as
# LibreOffice's CSV filter numbers them (44 comma, 59 semicolon, 9 tab; 34
# the double quote; 76 UTF-8, 65535 UTF-16, 1 Windows-1252).
exports=(
    "comma-utf8.csv teacher 44,34,76"
    "semicolon-utf8.csv teacher 59,34,76"
    "tab-utf16.txt teacher 9,34,65535"
    "tab-utf8.tsv teacher 9,34,76"
    "semicolon-1252.csv western 59,34,1"
)
for export in "${exports[@]}"; do
    read -r name source filter <<<"$export"
    mkdir -p "$work/out"
    soffice --headless -env:UserInstallation="file://$work/profile" \
        --infilter="CSV:44,34,76,1" \
        --convert-to "csv:Text - txt - csv (StarCalc):$filter" \
        --outdir "$work/out" "$work/$source.csv" >/dev/null
    mv "$work/out/$source.csv" "$here/$name"
done
