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
  const id = ++dialogs;
  const titled = element("h2", { id: `dialog-title-${id}`, textContent: title });
  dialog.append(titled);
  const words = [];
  if (heading) {
    words.push(element("p", { id: `dialog-heading-${id}` }, element("strong", { textContent: heading })));
  }
  if (body) {
    words.push(element("p", { id: `dialog-body-${id}`, textContent: body }));
  }
  dialog.append(...words);
  const form = element("form", { method: "dialog" });
  buttons.forEach((caption, index) => {
    form.append(element("button", { value: String(index), textContent: caption }));
  });
  dialog.append(form);
  document.body.append(added(dialog));
  showModal(dialog, titled, words);
  return new Promise((resolve) => {
    dialog.addEventListener("close", () => {
      dialog.remove();
      resolve(dialog.returnValue);
    });
  });
}

// What a dialog's keys can reach, in their order.
function tabStops(dialog) {
  return [...dialog.querySelectorAll("button, textarea, input, select, a[href], [tabindex]")]
    .filter((stop) => !stop.disabled && stop.tabIndex >= 0 && stop.getClientRects().length > 0);
}

// `dialog`, modal, as a screen reader reads it when it opens: named by its
// title, described by its words, and both said once it is open (a screen
// reader that takes the page as a document says only the control the focus
// goes to). The focus goes into it and stays there until it closes: Tab and
// Shift+Tab go round within it (some browsers let Tab out of a modal dialog
// to their own toolbar). Then the focus goes back where it was.
function showModal(dialog, titled, words = []) {
  dialog.setAttribute("aria-labelledby", titled.id);
  if (words.length > 0) {
    dialog.setAttribute("aria-describedby", words.map((each) => each.id).join(" "));
  }
  const returnTo = document.activeElement;
  dialog.addEventListener("keydown", (key) => {
    const stops = tabStops(dialog);
    if ((key.key !== "Tab" && key.code !== "Tab") || stops.length === 0) {
      return;
    }
    const [first, last] = [stops[0], stops.at(-1)];
    const at = document.activeElement;
    const out = !stops.includes(at);
    if (key.shiftKey ? at === first || out : at === last || out) {
      key.preventDefault();
      (key.shiftKey ? last : first).focus();
    }
  });
  dialog.addEventListener("close", () => returnTo?.focus?.());
  const said = element("p", { className: "unseen" });
  said.setAttribute("aria-live", "assertive");
  dialog.append(said);
  dialog.showModal();
  // Once the screen reader has taken in the dialog and its focus.
  setTimeout(() => {
    said.textContent = [titled, ...words].map((each) => each.textContent.trim())
      .map((text) => (/[.!?…:]$/u.test(text) ? text : `${text}.`)).join(" ");
  }, 150);
}
