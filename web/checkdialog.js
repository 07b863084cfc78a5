// The Check Quiz dialog: the program's sheet of a quiz's check as a teacher
// reads it. The summary first, then the findings as a list, each with its
// fix to copy, then the pairs as a table; choosing a finding shows its pair.
// Every word comes from the program; the quiz's text goes in as text only.
// Part of the page's script, after controls.js.

const svgSpace = "http://www.w3.org/2000/svg";

// Each severity's icon, drawn in the text's colour beside its word: a shape
// of its own (a circle with i, a triangle with !, a disc with x, an octagon
// with x), so that no severity is told by colour alone.
const ring = "M8 1.5a6.5 6.5 0 1 1 0 13a6.5 6.5 0 1 1 0-13z";
const cross = "M5.6 5.6l4.8 4.8M10.4 5.6l-4.8 4.8";
const severityShapes = {
  note: [ring, "M8 7.4v4M8 4.7v.1"],
  warning: ["M8 1.6 14.8 14.2H1.2z", "M8 6.2v3.8M8 12.1v.1"],
  error: [ring, cross],
  fatal: ["M5.3 1.5h5.4l3.8 3.8v5.4l-3.8 3.8H5.3l-3.8-3.8V5.3z", cross],
};

function severityIcon(severity) {
  const icon = document.createElementNS(svgSpace, "svg");
  icon.setAttribute("viewBox", "0 0 16 16");
  icon.setAttribute("aria-hidden", "true");
  icon.setAttribute("class", "severity-icon");
  for (const shape of severityShapes[severity] ?? severityShapes.error) {
    const path = document.createElementNS(svgSpace, "path");
    path.setAttribute("d", shape);
    icon.append(path);
  }
  return icon;
}

// A cell in its own direction: the quiz's text, each name of a character
// that cannot be seen set apart from it.
function sheetCell(tag, { runs, dir }) {
  const cell = element(tag, { dir, className: "cell" });
  for (const { text, isName } of runs) {
    cell.append(isName ? element("span", { className: "name", dir: "ltr", textContent: text }) : text);
  }
  return cell;
}

// Puts `text` on the clipboard; where the browser refuses (an older one, or
// a page it does not trust), through a selection in `place`, which must be
// inside the modal dialog to be selected at all.
async function copyText(text, place) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const returnTo = document.activeElement;
    const box = element("textarea", { value: text, readOnly: true, className: "unseen" });
    place.append(box);
    box.select();
    document.execCommand("copy");
    box.remove();
    returnTo?.focus();
  }
}

// A button that copies `text`, marked as done once it has.
function copyButton(caption, text, place) {
  const button = element("button", { type: "button", className: "copy", textContent: caption });
  button.addEventListener("click", async () => {
    await copyText(text, place);
    button.classList.add("copied");
  });
  return button;
}

// One finding: its severity, place, what is wrong and the fix, each under
// its heading; its place, when it is about a pair, a button that shows it.
function findingItem(finding, words, showPair, place) {
  const [severityHeading, placeHeading, problemHeading, fixHeading] = words.findingHeadings;
  const item = element("li", { className: `finding severity-${finding.severity}` });
  const where = finding.pair > 0
    ? element("button", { type: "button", className: "place", textContent: finding.place })
    : element("span", { textContent: finding.place });
  const fields = element("dl", {},
    element("dt", { textContent: severityHeading }),
    element("dd", { className: "severity" }, severityIcon(finding.severity), finding.severityWord),
    element("dt", { textContent: placeHeading }), element("dd", {}, where),
    element("dt", { textContent: problemHeading }), sheetCell("dd", finding.problem));
  if (finding.fix.runs.length > 0 || finding.fixToCopy) {
    const fix = element("dd", { className: "fix" }, sheetCell("div", finding.fix));
    if (finding.fixToCopy) {
      fix.append(copyButton(words.copyFix, finding.fixToCopy, place));
    }
    fields.append(element("dt", { textContent: fixHeading }), fix);
  }
  item.append(fields);
  if (finding.pair > 0) {
    item.dataset.pair = finding.pair;
    // A click anywhere on the finding but its Copy button, or on text
    // being selected, shows its pair.
    item.addEventListener("click", (click) => {
      if (!click.target.closest(".copy") && getSelection().isCollapsed) {
        showPair(finding.pair);
      }
    });
  }
  return item;
}

// The table's parts carry their roles by name too: a phone's screen lays its
// rows out as grids, and some browsers then read no table.
function withRole(part, role) {
  part.setAttribute("role", role);
  return part;
}

function headingCell(text, scope) {
  const cell = element("th", { textContent: text });
  cell.scope = scope;
  return withRole(cell, scope === "row" ? "rowheader" : "columnheader");
}

// The pairs, a row each, the first out of step and those never shown
// marked in words; by number, each row.
function pairsTable(pairs, words) {
  const rows = new Map();
  const body = withRole(element("tbody"), "rowgroup");
  for (const pair of pairs) {
    const number = headingCell(String(pair.number), "row");
    const row = withRole(element("tr", { tabIndex: -1 }, number,
      ...pair.cells.map((cell) => withRole(sheetCell("td", cell), "cell"))), "row");
    for (const [marked, mark, className] of [[pair.outOfStep, words.outOfStep, "out-of-step"],
      [pair.neverShown, words.neverShown, "never-shown"]]) {
      if (marked) {
        row.classList.add(className);
        number.append(element("span", { className: "mark", textContent: mark }));
      }
    }
    rows.set(pair.number, row);
    body.append(row);
  }
  const heads = withRole(element("tr", {}, ...words.pairHeadings.map((text) => headingCell(text, "col"))), "row");
  const table = withRole(element("table", { className: "pairs" },
    element("caption", { textContent: words.pairsTitle }),
    withRole(element("thead", {}, heads), "rowgroup"), body), "table");
  return { table, rows };
}

// The row of a pair, scrolled to, marked and focused.
function choosePair(rows, number) {
  const row = rows.get(number);
  if (!row) {
    return;
  }
  for (const [, each] of rows) {
    each.classList.remove("chosen");
    each.removeAttribute("aria-current");
  }
  row.classList.add("chosen");
  row.setAttribute("aria-current", "true");
  row.scrollIntoView({ block: "center" });
  row.focus({ preventScroll: true });
}

// The dialog, modal, opened at its top with the focus on its title, in
// the sheet, which the keys scroll from there; the whole copied as text, and
// closed by its button or Escape.
function showCheckSheet(sheet) {
  const { words } = sheet;
  const dialog = element("dialog", { className: "check-sheet" });
  const title = element("h2", { id: `dialog-title-${++dialogs}`, textContent: words.title, tabIndex: -1 });
  const summary = element("p", { id: `${title.id}-summary`, className: "summary", textContent: sheet.summary });
  const body = element("div", { className: "sheet" }, title, summary);
  const { table, rows } = pairsTable(sheet.pairs, words);
  if (sheet.findings.length > 0) {
    const list = element("ul", { className: "findings" },
      ...sheet.findings.map((finding) => findingItem(finding, words, (pair) => choosePair(rows, pair), dialog)));
    body.append(element("h3", { textContent: words.findingsTitle }), list);
  }
  if (sheet.pairs.length > 0) {
    body.append(table);
  }
  const buttons = element("form", { method: "dialog" },
    copyButton(words.copyAll, sheet.text, dialog),
    element("button", { value: "0", textContent: words.close }));
  dialog.append(body, buttons);
  document.body.append(added(dialog));
  showModal(dialog, title, [summary]);
  body.scrollTop = 0;
  title.focus();
  dialog.addEventListener("close", () => dialog.remove());
}
