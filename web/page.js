// Pellucor's web page, as its window: it builds the controls from the
// program's look, hands every click, key and chosen or dropped file to the
// program (compiled from the same C++ as the desktop windows), and draws
// what the program answers, each answer one JSON text. No rule, text or
// colour of the program is written here; quiz text only ever goes in as
// text.

// The script runs as soon as the browser has read it, while the browser
// reads the rest of the page: the cues, which come after it.
const pageRead = new Promise((resolve) => {
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", resolve);
  } else {
    resolve();
  }
});

// The page as it came, for Save as Web Page to make a page like it: without
// whatever the script made (each marked so) and with its own title.
const title = document.title;
const pageSource = pageRead.then(() => {
  const copy = document.documentElement.cloneNode(true);
  copy.querySelectorAll("[data-made]").forEach((made) => made.remove());
  copy.querySelector("title").textContent = title;
  return `<!DOCTYPE html>\n${copy.outerHTML}\n`;
});

function block(name) {
  return document.querySelector(`script[data-file="${name}"]`);
}

function fileUrl(name, type) {
  return `data:${type};base64,${block(name).textContent.trim()}`;
}

// The bytes of one of the page's own files, inflated where they are packed.
async function fileBytes(name) {
  const response = await fetch(fileUrl(name, "application/octet-stream"));
  const packed = block(name).dataset.encoding === "gzip";
  const stream = packed ? response.body.pipeThrough(new DecompressionStream("gzip")) : response.body;
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The program's script and its WebAssembly, compiled, as the page's start
// left them.
async function loadProgram(playCue) {
  const [script, compiled] = await window.pellucorProgram;
  const factory = new Function(`${script}\nreturn Pellucor;`)();
  const instantiateWasm = (imports, done) => {
    WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
    return {};
  };
  return factory({ instantiateWasm, playCue });
}

// The cues, through Web Audio. A browser lets a page start sound only in a
// click or a key, so each of them wakes the sound first; a cue asked for
// before that waits for it, and none is lost.
class Cues {
  constructor() {
    this.buffers = new Map();
    this.latest = 0;
  }

  context() {
    this.audio ??= new AudioContext();
    return this.audio;
  }

  wake() {
    if (this.context().state === "suspended") {
      this.context().resume();
    }
  }

  // The file at `path` decoded, once for each version of it.
  decoded(fs, path) {
    const { mtime, size } = fs.stat(path);
    const key = `${path} ${mtime.getTime()} ${size}`;
    if (!this.buffers.has(key)) {
      const bytes = fs.readFile(path);
      this.buffers.set(key, this.context().decodeAudioData(bytes.buffer).catch(() => null));
    }
    return this.buffers.get(key);
  }

  // A new cue cuts off the one still playing; "" is the bell.
  play(fs, path) {
    const cue = ++this.latest;
    const buffer = path ? this.decoded(fs, path) : Promise.resolve(null);
    buffer.then((decoded) => {
      if (cue === this.latest) {
        this.start(decoded);
      }
    });
  }

  start(buffer) {
    const context = this.context();
    this.playing?.stop();
    if (buffer) {
      this.playing = new AudioBufferSourceNode(context, { buffer });
      this.playing.connect(context.destination);
    } else {
      this.playing = this.bell(context);
    }
    this.playing.start();
  }

  bell(context) {
    const tone = new OscillatorNode(context, { frequency: 880 });
    const fade = new GainNode(context, { gain: 0.2 });
    fade.gain.setTargetAtTime(0, context.currentTime, 0.06);
    tone.connect(fade).connect(context.destination);
    tone.stop(context.currentTime + 0.3);
    return tone;
  }
}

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

// Each control's place, colours and font size.
function controlRule(row) {
  return `#${row.name} { left: ${row.left}px; top: ${row.top}px; width: ${row.width}px;
  height: ${row.height}px; background-color: ${row.face}; color: ${row.text};
  font-size: ${row.points}pt; }`;
}

function styleSheet(look) {
  const faces = [...look.fontFaces.map((face) => JSON.stringify(face)), "sans-serif"].join(", ");
  return `${look.controls.map(controlRule).join("\n")}
html, body { margin: 0; min-height: 100%; background: ${look.background}; }
body { display: grid; place-items: center; min-height: 100vh; }
#Form1 { position: relative; width: ${look.width}px; height: ${look.height}px; }
#Form1 > * { position: absolute; box-sizing: border-box; margin: 0;
  font-family: ${faces}; font-weight: ${look.fontWeight}; }
#Form1 textarea, #Form1 input { border: 1px solid ${look.boxBorder}; padding: 1px 4px;
  resize: none; outline: none; overflow-x: hidden; }
#Form1 button { border: 2px outset ${look.buttonBorder}; padding: 0; }
#Form1 button:enabled:active, #Form1 button.pressed { border-style: inset; }
#Form1 button:disabled { color: ${look.disabledText}; }
#Form1 button:focus { border-color: ${look.focusBorder}; outline: none; }
.unseen { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); }
[role=menu] { position: fixed; display: flex; flex-direction: column; padding: 2px;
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
`;
}

// One control of the look: a box, a button or the emblem, with its words
// for a screen reader.
function control(row) {
  let made;
  switch (row.kind) {
    case "severalLines":
      made = element("textarea", { readOnly: true, spellcheck: false });
      break;
    case "oneLine":
      made = element("input", { readOnly: true, spellcheck: false });
      break;
    case "button":
      made = element("button", { type: "button", textContent: row.caption, title: row.description });
      break;
    default:
      made = element("img", { alt: row.accessibleName, title: row.description, draggable: false });
      made.src = fileUrl("emblem.png", "image/png");
      made.srcset = `${made.src} 1x, ${fileUrl("emblem@2x.png", "image/png")} 2x`;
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

// Where a quiz came from: its folder's name when the browser gives one, its
// files, and whether they can be read again (F5).
function source(folder, list, again) {
  return { folder, list, again };
}

function inputSource(input) {
  const files = [...input.files];
  const inFolder = files.length > 0 && files[0].webkitRelativePath.includes("/");
  const folder = inFolder ? files[0].webkitRelativePath.split("/")[0] : "";
  const atTop = files.filter((file) => !inFolder || file.webkitRelativePath.split("/").length === 2);
  return source(folder, async () => atTop, false);
}

function handleSource(handles) {
  const list = async () => Promise.all(handles.map((handle) => handle.getFile()));
  return source("", list, true);
}

function directorySource(directory) {
  const list = async () => {
    const files = [];
    for await (const entry of directory.values()) {
      if (entry.kind === "file") {
        files.push(await entry.getFile());
      }
    }
    return files;
  };
  return source(directory.name, list, true);
}

function entrySource(entry) {
  const list = async () => {
    const reader = entry.createReader();
    const entries = [];
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (batch.length === 0) {
        break;
      }
      entries.push(...batch.filter((found) => found.isFile));
    }
    return Promise.all(entries.map((found) => new Promise((resolve, reject) => found.file(resolve, reject))));
  };
  return source(entry.name, list, false);
}

// What a drop brings: one folder, or files. Every handle and entry has to
// be asked for while the drop event lasts.
function droppedSource(transfer) {
  const items = [...transfer.items].filter((item) => item.kind === "file");
  const handles = items.map((item) => item.getAsFileSystemHandle?.());
  const entries = items.map((item) => item.webkitGetAsEntry?.());
  const files = [...transfer.files];
  const folderAt = entries.findIndex((entry) => entry?.isDirectory);
  if (handles.length > 0 && handles.every((handle) => handle)) {
    const list = async () => {
      const resolved = await Promise.all(handles);
      const directory = resolved.find((handle) => handle?.kind === "directory");
      return directory ? directorySource(directory).list() : handleSource(resolved).list();
    };
    return source(folderAt >= 0 ? entries[folderAt].name : "", list, true);
  }
  if (folderAt >= 0) {
    return entrySource(entries[folderAt]);
  }
  return source("", async () => files, false);
}

function reasonOf(error) {
  return error?.message || String(error);
}

class Form {
  constructor(program, cues) {
    this.program = program;
    this.cues = cues;
    this.look = JSON.parse(program.look());
    this.words = this.look.words;
    this.page = new program.Page();
    this.closed = false;
    this.build();
  }

  build() {
    document.head.append(added(element("style", { textContent: styleSheet(this.look) })));
    this.form = element("main", { id: "Form1" });
    this.descriptions = element("div", { hidden: true });
    this.controls = {};
    this.buttons = new Map();
    for (const row of this.look.controls) {
      const [made, description] = control(row);
      this.form.append(made);
      this.descriptions.append(description);
      this.controls[row.name] = made;
      if (row.action !== null) {
        this.buttons.set(row.action, made);
        made.addEventListener("click", () => this.run(row.action));
      }
    }
    this.live = element("div", { className: "unseen" });
    this.live.setAttribute("aria-live", "polite");
    this.filesInput = element("input", { type: "file", multiple: true, hidden: true });
    this.folderInput = element("input", { type: "file", webkitdirectory: true, hidden: true });
    for (const input of [this.filesInput, this.folderInput]) {
      input.addEventListener("change", () => {
        const chosen = inputSource(input);
        input.value = "";
        this.openOrReload(chosen, this.inputAgain);
        this.inputAgain = false;
      });
    }
    document.body.prepend(added(this.form));
    document.body.append(added(this.descriptions), added(this.live));
    document.body.append(added(this.filesInput), added(this.folderInput));
    document.addEventListener("keydown", (event) => this.key(event));
    document.addEventListener("contextmenu", (event) => this.contextMenu(event));
    document.addEventListener("dragover", (event) => {
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
    });
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      if (!this.busy()) {
        this.open(droppedSource(event.dataTransfer));
      }
    });
  }

  start(quiz) {
    this.show(JSON.parse(this.page.start(quiz)));
  }

  // A dialog or the menu is open, or the program has closed.
  busy() {
    return this.closed || document.querySelector("dialog[open], [role=menu]") !== null;
  }

  key(event) {
    if (event.isComposing) {
      return; // the keys of an input method are its own
    }
    const inBox = event.target.matches?.("#Form1 textarea, #Form1 input") ?? false;
    const action = this.page.actionOfKey(
      event.key, event.ctrlKey, event.altKey, event.shiftKey, event.metaKey, inBox,
    );
    if (action < 0) {
      return;
    }
    event.preventDefault(); // F5 and Ctrl+O are the program's, not the browser's
    if (this.busy()) {
      return;
    }
    const button = this.buttons.get(action);
    if (button?.disabled) {
      return;
    }
    if (button) {
      button.classList.add("pressed");
      clearTimeout(this.pressedLook);
      this.pressedLook = setTimeout(() => {
        for (const each of this.buttons.values()) {
          each.classList.remove("pressed");
        }
      }, this.look.pressLook);
    }
    this.run(action);
  }

  run(action) {
    if (this.closed) {
      return;
    }
    this.cues.wake();
    this.show(JSON.parse(this.page.perform(action)));
  }

  // After every call, in the program's order: the report, if any; what the
  // program asks for; what it shows; the focus; what a screen reader is told.
  show(outcome) {
    if (outcome.report) {
      this.report(outcome.report);
      if (outcome.report.closesProgram) {
        return;
      }
    }
    this.carryOut(outcome);
    if (outcome.view) {
      this.draw(outcome.view);
    }
    if (outcome.focus) {
      this.controls[outcome.focus].focus();
    }
    if (outcome.announcement) {
      this.live.replaceChildren(element("p", { textContent: outcome.announcement }));
    }
  }

  carryOut({ request, text }) {
    switch (request) {
      case "chooseQuiz":
        this.chooseQuiz();
        break;
      case "readAgain":
        if (this.onShow?.again) {
          this.open(this.onShow, true);
        } else {
          this.chooseQuiz(true); // the browser let the files be read once only
        }
        break;
      case "showCheck":
        showDialog({ title: this.words.checkTitle, text, buttons: [this.words.close] });
        break;
      case "saveWebPage":
        this.saveWebPage(text);
        break;
      case "showAbout":
        showDialog({ title: this.words.aboutTitle, body: text, buttons: [this.words.ok] });
        break;
    }
  }

  // The page with the quiz on show, handed to the browser as a download.
  async saveWebPage(fileName) {
    const saved = JSON.parse(this.page.saveWebPage(await pageSource, fileName));
    if (saved.report) {
      this.report(saved.report);
      return;
    }
    const page = new Blob([this.program.FS.readFile(saved.path)], { type: "text/html" });
    const link = element("a", { href: URL.createObjectURL(page), download: fileName });
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  draw(view) {
    const { Text1, Text2, Text3, Text4, Command2, Command3 } = this.controls;
    document.title = view.caption;
    showTexts([
      [Text1, view.text1],
      [Text2, view.text2],
      [Text3, view.text3],
      [Text4, view.text4],
    ]);
    document.getElementById("Text4-description").textContent = view.counterDescription;
    Command2.disabled = !view.resetEnabled;
    Command3.disabled = !view.answerEnabled;
  }

  async report(report) {
    if (report.closesProgram) {
      this.closed = true;
    }
    await showDialog({
      title: this.words.reportTitle,
      heading: report.heading,
      body: report.body,
      buttons: [this.words.ok],
    });
    if (report.closesProgram) {
      this.form.remove();
    }
  }

  // `again`: to read the quiz on show again, from the same files chosen anew.
  async chooseQuiz(again = false) {
    const chosen = await showDialog({
      title: this.words.openTitle,
      body: this.words.openPrompt,
      buttons: [this.words.chooseFolder, this.words.chooseFiles, this.words.cancel],
    });
    this.inputAgain = again;
    try {
      if (chosen === "0" && window.showDirectoryPicker) {
        this.openOrReload(directorySource(await window.showDirectoryPicker()), again);
      } else if (chosen === "0") {
        this.folderInput.click();
      } else if (chosen === "1" && window.showOpenFilePicker) {
        this.openOrReload(handleSource(await window.showOpenFilePicker({ multiple: true })), again);
      } else if (chosen === "1") {
        this.filesInput.click();
      }
    } catch (error) {
      if (error.name !== "AbortError") {
        throw error;
      }
    }
  }

  // The files chosen to read the quiz on show again are read as its own,
  // unless they are another folder's.
  openOrReload(quiz, again) {
    const same = quiz.folder === "" || quiz.folder === this.onShow?.folder;
    this.open(quiz, again && same && this.onShow !== undefined);
  }

  // Hands the files of `quiz` to the program: which to read, the bytes of
  // those, then the quiz they make. `again`: the quiz on show, read anew.
  async open(quiz, again = false) {
    let files;
    try {
      files = await quiz.list();
    } catch (error) {
      this.show(JSON.parse(this.page.failed(quiz.folder, -1, reasonOf(error))));
      return;
    }
    const described = files.map((file) => ({ name: file.name, size: file.size }));
    const choice = JSON.parse(
      again ? this.page.chooseAgain(described) : this.page.choose(quiz.folder, described),
    );
    if (choice.report) {
      this.show({ report: choice.report });
      return;
    }
    for (const { index, path } of choice.read) {
      try {
        const bytes = new Uint8Array(await files[index].arrayBuffer());
        this.program.FS.writeFile(path, bytes, { canOwn: true });
      } catch (error) {
        this.show(JSON.parse(this.page.failed(quiz.folder, index, reasonOf(error))));
        return;
      }
    }
    const outcome = JSON.parse(again ? this.page.reloadChosen() : this.page.openChosen());
    if (!outcome.report) {
      this.onShow = { ...quiz, folder: again ? this.onShow.folder : quiz.folder };
    }
    this.show(outcome);
  }

  contextMenu(event) {
    if (this.closed || event.target.matches("#Form1 textarea, #Form1 input, dialog *")) {
      return; // a box keeps its own menu, to copy from
    }
    event.preventDefault();
    if (this.busy()) {
      return;
    }
    const returnTo = document.activeElement;
    const menu = element("div");
    menu.setAttribute("role", "menu");
    let open = true;
    const close = (refocus = true) => {
      if (open) {
        open = false; // removing the menu takes the focus out of it
        menu.remove();
        if (refocus) {
          returnTo?.focus();
        }
      }
    };
    for (const entry of this.look.menu) {
      const item = element("button", { type: "button", textContent: entry.name, tabIndex: -1 });
      item.setAttribute("role", entry.checkable ? "menuitemcheckbox" : "menuitem");
      if (entry.checkable) {
        item.setAttribute("aria-checked", String(this.page.shuffle()));
      }
      item.addEventListener("click", () => {
        close();
        this.run(entry.action);
      });
      menu.append(item);
    }
    menu.addEventListener("keydown", (key) => {
      const items = [...menu.children];
      const at = items.indexOf(document.activeElement);
      const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 };
      if (key.key in moves) {
        items[(moves[key.key] + items.length) % items.length].focus();
      } else if (key.key === "Escape" || key.key === "Tab") {
        close();
      } else {
        return;
      }
      key.preventDefault();
      key.stopPropagation();
    });
    menu.addEventListener("focusout", (focus) => {
      if (!menu.contains(focus.relatedTarget)) {
        close(false);
      }
    });
    document.body.append(added(menu));
    const x = event.clientX || this.form.getBoundingClientRect().left;
    const y = event.clientY || this.form.getBoundingClientRect().top;
    menu.style.left = `${Math.min(x, innerWidth - menu.offsetWidth)}px`;
    menu.style.top = `${Math.min(y, innerHeight - menu.offsetHeight)}px`;
    menu.firstChild.focus();
  }
}

// The program first, and the quiz on show as soon as it is ready; then the
// page's own cues, written beside the program as they are beside the
// desktop program, and decoded, ready for the first.
const cues = new Cues();
let program;
program = await loadProgram((path) => cues.play(program.FS, path));
const form = new Form(program, cues);
form.start(document.getElementById("pellucor-quiz").textContent);

// Once the first frame is out: opening the sound (which takes the browser
// some milliseconds) cannot hold it back.
await new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
await pageRead;
const directory = program.programDirectory();
program.FS.mkdirTree(directory);
for (const own of document.querySelectorAll("script[data-place=program]")) {
  const path = `${directory}/${own.dataset.file}`;
  program.FS.writeFile(path, await fileBytes(own.dataset.file), { canOwn: true });
  cues.decoded(program.FS, path);
}
