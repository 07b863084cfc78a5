// The page's dialogs and text boxes: part of the page's script, which
// make-page.py puts together from its files in order.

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

// The boxes' texts, each from its start. Every text goes in before any box
// is scrolled, so the browser lays the page out once for all four.
function showTexts(boxes) {
  for (const [box, text] of boxes) {
    if (box.value !== text) {
      box.value = text;
    }
  }
  // A box already at its start is left alone: WebKit draws it again
  // otherwise, its text a shade apart from the start view's.
  for (const [box] of boxes) {
    if (box.selectionStart !== 0 || box.selectionEnd !== 0 || box.scrollTop !== 0 || box.scrollLeft !== 0) {
      box.setSelectionRange(0, 0);
      box.scrollTop = 0;
      box.scrollLeft = 0;
    }
  }
}

// A dialog of the page; resolves to the index of the button that closed
// it, or "" for Escape.
let dialogs = 0;
function showDialog({ title, heading, body, buttons }) {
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
