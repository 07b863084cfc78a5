// The page's controls, its style sheet and its dialogs, made from the
// program's look: part of the page's script, which make-page.py puts
// together from its files in order.

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// An element the script adds to the page, which a saved page leaves out.
function added(made) {
  made.dataset.made = "";
  return made;
}

// The window is drawn at one scale, var(--u) CSS px to a pixel of the look:
// as large as the page leaves room for, with a margin of the background.
// Everything in it is laid out at that size, so its text stays sharp.
function fitted(look) {
  return `min((100vw - 4vmin) / ${look.width}, (100dvh - 4vmin) / ${look.height})`;
}

function scaled(pixels) {
  return `calc(${pixels} * var(--u))`;
}

// Each control's place, colours and font size (points, 4/3 of a pixel).
function controlRule(row) {
  return `#${row.name} { left: ${scaled(row.left)}; top: ${scaled(row.top)};
  width: ${scaled(row.width)}; height: ${scaled(row.height)}; background-color: ${row.face};
  color: ${row.text}; font-size: ${scaled((row.points * 4) / 3)}; }`;
}

function styleSheet(look) {
  const faces = [...look.fontFaces.map((face) => JSON.stringify(face)), "sans-serif"].join(", ");
  return `${look.controls.map(controlRule).join("\n")}
html, body { margin: 0; min-height: 100%; background: ${look.background}; touch-action: manipulation; }
body { display: grid; place-items: center; min-height: 100dvh; overflow: hidden; }
#Form1 { --u: ${fitted(look)}; position: relative;
  width: ${scaled(look.width)}; height: ${scaled(look.height)};
  -webkit-touch-callout: none; -webkit-user-select: none; user-select: none; }
#Form1 > * { position: absolute; box-sizing: border-box; margin: 0;
  font-family: ${faces}; font-weight: ${look.fontWeight}; }
#Form1 textarea, #Form1 input { border: ${scaled(look.boxBorderWidth)} solid ${look.boxBorder};
  padding: ${scaled(1)} ${scaled(4)}; resize: none; outline: none; overflow-x: hidden;
  -webkit-user-select: text; user-select: text; }
#Form1 button { border: ${scaled(look.buttonBorderWidth)} outset ${look.buttonBorder}; padding: 0; }
#Form1 button:enabled:active, #Form1 button.pressed { border-style: inset; }
#Form1 button:disabled { color: ${look.disabledText}; }
#Form1 button:focus { border-color: ${look.focusBorder}; outline: none; }
.unseen { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); }
[role=menu] { position: fixed; display: flex; flex-direction: column; padding: 2px;
  max-height: 100dvh; box-sizing: border-box; overflow-y: auto;
  background: Canvas; color: CanvasText; border: 1px solid GrayText;
  box-shadow: 2px 2px 6px #0004; font: menu; }
[role=menu] button { text-align: start; border: 0; padding: 4px 24px; background: none;
  color: inherit; font: inherit; }
[role=menu] button:focus { background: Highlight; color: HighlightText; outline: none; }
[role=menuitemcheckbox][aria-checked=true]::before { content: "\\2713"; position: absolute; left: 8px; }
dialog { max-width: 34em; font: message-box; }
dialog p { white-space: pre-wrap; }
dialog textarea { width: 100%; height: 14em; box-sizing: border-box; resize: none; }
dialog form { display: flex; gap: 8px; justify-content: flex-end; }
@media (pointer: coarse) {
  [role=menu] button, dialog form button { min-height: 44px; min-width: 44px; }
}
`;
}

// One control of the look: a box, a button or the emblem, with its words
// for a screen reader.
// The emblem in the pixels it is drawn in: its own at one to one, those
// drawn for twice its size once it is drawn larger than halfway to that.
// (Chromium's srcset takes the larger of two pictures in the page whatever
// the size.)
function drawnSharp(image, width) {
  const pictures = ["emblem.png", "emblem@2x.png"].map((name) => fileUrl(name, "image/png"));
  image.src = pictures[0];
  new ResizeObserver(([seen]) => {
    const wanted = pictures[seen.contentRect.width * devicePixelRatio > 1.5 * width ? 1 : 0];
    if (image.src !== wanted) {
      image.src = wanted;
    }
  }).observe(image);
}

function control(row) {
  let made;
  switch (row.kind) {
    case "severalLines":
      made = element("textarea", { readOnly: true, spellcheck: false, dir: "auto" });
      break;
    case "oneLine":
      made = element("input", { readOnly: true, spellcheck: false, dir: "auto" });
      break;
    case "button":
      made = element("button", { type: "button", textContent: row.caption, title: row.description });
      break;
    default:
      made = element("img", { alt: row.accessibleName, title: row.description, draggable: false });
      drawnSharp(made, row.width);
  }
  made.id = row.name;
  if (row.kind !== "picture") {
    made.setAttribute("aria-label", row.accessibleName);
  }
  const description = element("div", { id: `${row.name}-description`, hidden: true });
  description.textContent = row.description;
  made.setAttribute("aria-describedby", description.id);
  return [made, description];
}

// The boxes' texts, each from its start. Every text goes in before any box
// is scrolled, so the browser lays the page out once for all four.
function showTexts(boxes) {
  for (const [box, text] of boxes) {
    if (box.value !== text) {
      box.value = text;
    }
  }
  for (const [box] of boxes) {
    box.setSelectionRange(0, 0);
    box.scrollTop = 0;
    box.scrollLeft = 0;
  }
}

// A dialog of the page; resolves to the index of the button that closed
// it, or "" for Escape.
let dialogs = 0;
function showDialog({ title, heading, body, text, buttons }) {
  const dialog = element("dialog");
  const titled = element("h2", { id: `dialog-title-${++dialogs}`, textContent: title });
  dialog.setAttribute("aria-labelledby", titled.id);
  dialog.append(titled);
  if (heading) {
    dialog.append(element("p", {}, element("strong", { textContent: heading })));
  }
  if (body) {
    dialog.append(element("p", { textContent: body }));
  }
  if (text !== undefined) {
    dialog.append(element("textarea", { readOnly: true, value: text, wrap: "off" }));
  }
  const form = element("form", { method: "dialog" });
  buttons.forEach((caption, index) => {
    form.append(element("button", { value: String(index), textContent: caption }));
  });
  dialog.append(form);
  document.body.append(added(dialog));
  dialog.showModal();
  return new Promise((resolve) => {
    dialog.addEventListener("close", () => {
      dialog.remove();
      resolve(dialog.returnValue);
    });
  });
}
