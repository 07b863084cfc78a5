// Pellucor's web page, as its window: it takes over the controls the page
// was written with (the window in its start state), hands every click, key
// and chosen or dropped file to the program (compiled from the same C++ as
// the desktop windows) in one call, and carries out the steps the program
// answers, in their order. No rule, text or colour of the program is written
// here; quiz text only ever goes in as text. The last of the script's files
// (controls.js, checkdialog.js, cues.js, quizsources.js and session.js come before it).

// The page as it came, for Save as Web Page to make a page like it: without
// whatever the script made (each marked so) and with its own title.
const title = document.title;
function pageAsItCame() {
  const copy = document.documentElement.cloneNode(true);
  copy.querySelectorAll("[data-made]").forEach((made) => made.remove());
  copy.querySelector("title").textContent = title;
  return `<!DOCTYPE html>\n${copy.outerHTML}\n`;
}

// The bytes of one of the page's own files (read by the page's start).
async function fileBytes(name) {
  return new Uint8Array(await (await window.pellucorFile(name)).arrayBuffer());
}

// The program: its script, run now as one of the page's own (the page's
// policy names it by its hash), and its WebAssembly, compiled, as the
// page's start left it.
async function loadProgram(playCue) {
  const script = document.createElement("script");
  script.textContent = document.querySelector('script[data-file="program.js"]').textContent;
  document.head.append(script);
  script.remove();
  const compiled = await window.pellucorProgram;
  const instantiateWasm = (imports, done) => {
    WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
    return {};
  };
  return window.Pellucor({ instantiateWasm, playCue });
}

// Once the next frame is out.
function frameDrawn() {
  return new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
}

// Once the browser has painted the start view, so that no engine holds its
// first paint back while the program's script is compiled and its start
// run. A browser that tells of no paint waits for a frame instead, and a
// page not on show goes on after a second all the same.
function startViewPainted() {
  return new Promise((painted) => {
    setTimeout(painted, 1000);
    if (!PerformanceObserver.supportedEntryTypes?.includes("paint")) {
      frameDrawn().then(painted);
      return;
    }
    new PerformanceObserver((paints, observer) => {
      if (paints.getEntriesByName("first-contentful-paint").length > 0) {
        observer.disconnect();
        painted();
      }
    }).observe({ type: "paint", buffered: true });
  });
}

// The page's file name, as its address gives it ("50%off.html" may come as
// it is, not encoded).
function pageFileName() {
  const name = location.pathname.split("/").pop();
  try {
    return decodeURIComponent(name);
  } catch {
    return name;
  }
}

// Where the arrow keys and Home are the browser's (a box's caret, the Check
// Quiz sheet's scrolling), not the window's.
const boxes = "#Form1 textarea, #Form1 input, .check-sheet *";

// The steps the program may answer with (web/page.h), each a method of the
// window's below; any other is refused.
const stepVerbs = new Set([
  "takeKey", "showReport", "close", "showText", "showView", "showPressed", "focus", "announce",
  "showCheck", "openMenuAtFocus", "askWhereToSave", "download", "askForQuiz", "readAgain", "keepSource",
]);

// The window: its controls, as the page was written with them, and the steps
// the program answers each call with, carried out one by one in the
// program's order.
class Form {
  constructor(program, cues) {
    this.program = program;
    this.cues = cues;
    this.look = JSON.parse(program.look());
    this.words = this.look.words;
    this.page = new program.Page();
    this.closed = false;
    this.session = new Session(document.getElementById("pellucor-quiz").textContent);
    this.build();
  }

  // The keys and clicks kept until now stop being kept; the program takes
  // the window over.
  build() {
    this.early = window.pellucorEarly;
    window.pellucorEarly = null;
    window.pellucorStarted = true;
    this.form = document.getElementById("Form1");
    this.controls = {};
    for (const row of this.look.controls) {
      const made = document.getElementById(row.name);
      this.controls[row.name] = made;
      if (row.action !== null) {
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
        this.open(chosen);
      });
    }
    document.body.append(added(this.live));
    document.body.append(added(this.filesInput), added(this.folderInput));
    document.addEventListener("keydown", (event) => this.key(event));
    document.addEventListener("contextmenu", (event) => this.contextMenu(event));
    document.addEventListener("pointerdown", (event) => this.holdForMenu(event));
    // The lift that ends a long press neither clicks nor takes the focus
    // out of the menu it opened.
    const afterHold = (event) => {
      if (this.held) {
        this.held = false;
        event.preventDefault();
        event.stopPropagation();
      }
    };
    document.addEventListener("touchend", afterHold, { capture: true, passive: false });
    document.addEventListener("click", afterHold, true);
    // Only files are taken: a word or a link dragged here is refused, and
    // never opens as a page in place of this one.
    const bringsFiles = (event) => [...event.dataTransfer.types].includes("Files");
    document.addEventListener("dragover", (event) => {
      event.preventDefault();
      event.dataTransfer.dropEffect = bringsFiles(event) ? "copy" : "none";
    });
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      if (bringsFiles(event) && !this.busy()) {
        this.open(droppedSource(event.dataTransfer), true);
      }
    });
    this.session.watch(this);
  }

  start(quiz) {
    this.carryOut(this.page.start(new TextEncoder().encode(quiz), pageFileName() || title));
  }

  // What was pressed before the program was ready, carried out in order:
  // a key as any key, a click on a button as its command.
  carryOutEarly() {
    for (const event of this.early ?? []) {
      const button = this.look.controls.find((row) => row.name === event.target?.id);
      if (event.type === "keydown") {
        this.key(event);
      } else if (button?.action != null) {
        this.run(button.action);
      }
    }
    this.early = null;
  }

  // A dialog or the menu is open, or the program has closed.
  busy() {
    return this.closed || document.querySelector("dialog[open], [role=menu]") !== null;
  }

  // Every key goes to the program once, which answers what it does.
  key(event) {
    this.cues.wake();
    const fields = {
      key: event.key, code: event.code, ctrl: event.ctrlKey, alt: event.altKey,
      shift: event.shiftKey, meta: event.metaKey,
      inBox: event.target.matches?.(boxes) ?? false,
      composing: event.isComposing || event.keyCode === 229,
    };
    this.carryOut(this.page.key(fields, this.busy()), event);
  }

  run(action) {
    this.cues.wake();
    this.carryOut(this.page.run(action));
  }

  carryOut(answer, event) {
    for (const step of JSON.parse(answer)) {
      const [[verb, value]] = Object.entries(step);
      if (!stepVerbs.has(verb)) {
        throw new Error(`The program asked for a step the page does not know: ${verb}`);
      }
      this[verb](value, event);
    }
  }

  takeKey(_, event) {
    event.preventDefault(); // F5 and Ctrl+O are the program's, not the browser's
  }

  showReport({ heading, body }) {
    this.reported = showDialog({
      title: this.words.reportTitle, heading, body, buttons: [this.words.ok],
    });
  }

  close() {
    this.closed = true;
    this.reported.then(() => this.form.remove());
  }

  showText({ title: dialogTitle, text }) {
    showDialog({ title: dialogTitle, body: text, buttons: [this.words.ok] });
  }

  showCheck(sheet) {
    showCheckSheet(sheet);
  }

  // Every change goes in before the boxes are scrolled, which lays the
  // window out: once, with all of them. Each box reads as the program says.
  showView(view) {
    document.title = view.caption;
    this.form.setAttribute("aria-label", view.caption);
    document.getElementById("Text4-description").textContent = view.counterDescription;
    this.controls.Command2.disabled = !view.resetEnabled;
    this.controls.Command3.disabled = !view.answerEnabled;
    for (const [name, direction] of Object.entries(view.directions)) {
      if (this.controls[name].dir !== direction) {
        this.controls[name].dir = direction;
      }
    }
    showTexts(["Text1", "Text2", "Text3", "Text4"].map((name) => [this.controls[name], view[name]]));
  }

  showPressed(name) {
    this.controls[name].classList.add("pressed");
    clearTimeout(this.pressedLook);
    this.pressedLook = setTimeout(() => {
      this.form.querySelectorAll(".pressed").forEach((each) => each.classList.remove("pressed"));
    }, this.look.pressLook);
  }

  focus(name) {
    this.controls[name].focus();
  }

  announce(words) {
    this.live.replaceChildren(element("p", { textContent: words }));
  }

  // The page with the quiz on show, made by the program and handed to the
  // browser as a download.
  askWhereToSave(fileName) {
    this.carryOut(this.page.saveWebPage(pageSource, fileName));
  }

  download({ path, name }) {
    const page = new Blob([this.program.FS.readFile(path)], { type: "text/html" });
    const link = element("a", { href: URL.createObjectURL(page), download: name });
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // A phone or tablet has no folder to pick: the two files, then.
  async askForQuiz() {
    const folders = !matchMedia("(pointer: coarse)").matches;
    const { chooseFolder, chooseFiles, cancel } = this.words;
    const picked = await showDialog({
      title: this.words.openTitle,
      body: folders ? this.words.openPrompt : this.words.openFilesPrompt,
      buttons: folders ? [chooseFolder, chooseFiles, cancel] : [chooseFiles, cancel],
    });
    const chosen = folders || picked === "" ? picked : String(Number(picked) + 1);
    try {
      if (chosen === "0" && window.showDirectoryPicker) {
        this.open(directorySource(await window.showDirectoryPicker()));
      } else if (chosen === "0") {
        this.folderInput.click();
      } else if (chosen === "1" && window.showOpenFilePicker) {
        this.open(handleSource(await window.showOpenFilePicker({ multiple: true })));
      } else if (chosen === "1") {
        this.filesInput.click();
      }
    } catch (error) {
      if (error.name !== "AbortError") {
        throw error;
      }
    }
  }

  // The files of the quiz on show, from the handles kept on them.
  readAgain() {
    this.open(this.onShow);
  }

  keepSource() {
    this.onShow = this.opening;
    this.session.keepQuiz(this.opening.folder, this.read);
    this.read = [];
  }

  // Hands the files of `quiz` to the program: which to read, the bytes of
  // those, then the quiz they make. Whether it opened.
  async open(quiz, dropped = false) {
    this.opening = quiz;
    this.read = [];
    let files;
    try {
      files = await quiz.list();
    } catch (error) {
      this.carryOut(this.page.failed(quiz.folder, -1, reasonOf(error)));
      return;
    }
    const described = files.map((file) => ({ name: file.name, size: file.size }));
    const choice = JSON.parse(this.page.choose(quiz.folder, described, quiz.again, dropped));
    if (choice.steps.length > 0) {
      this.carryOut(JSON.stringify(choice.steps));
      return;
    }
    for (const index of choice.read) {
      try {
        const bytes = new Uint8Array(await files[index].arrayBuffer());
        this.page.take(index, bytes);
        this.read.push({ name: files[index].name, bytes });
      } catch (error) {
        this.carryOut(this.page.failed(quiz.folder, index, reasonOf(error)));
        return;
      }
    }
    this.carryOut(this.page.opened());
    return this.onShow === quiz;
  }

  // A box keeps its own menu, to copy from, and a dialog its own.
  wantsMenu(target) {
    return !this.closed && !target.matches?.(`${boxes}, dialog *`);
  }

  contextMenu(event) {
    if (document.querySelector("[role=menu]")) {
      event.preventDefault(); // the menu keys' own, opened already
    } else if (this.wantsMenu(event.target)) {
      event.preventDefault();
      this.openMenu(event.clientX, event.clientY);
    }
  }

  // A long press of a finger or pen opens the menu, timed here, as not every
  // touch browser makes a contextmenu of it; moving on cancels it.
  holdForMenu(down) {
    this.held = false;
    if (down.pointerType === "mouse" || !down.isPrimary || !this.wantsMenu(down.target)) {
      return;
    }
    const stop = new AbortController();
    const timer = setTimeout(() => {
      stop.abort();
      this.held = true;
      this.openMenu(down.clientX, down.clientY);
    }, this.look.longPress);
    const cancel = (event) => {
      const moved = Math.hypot(event.clientX - down.clientX, event.clientY - down.clientY);
      if (event.type !== "pointermove" || moved > this.look.longPressSlop) {
        clearTimeout(timer);
        stop.abort();
      }
    };
    for (const type of ["pointermove", "pointerup", "pointercancel"]) {
      document.addEventListener(type, cancel, { signal: stop.signal });
    }
  }

  // The menu from the keyboard: at the focused control's lower left corner.
  openMenuAtFocus() {
    const { left, bottom } = document.activeElement.getBoundingClientRect();
    this.openMenu(left, bottom);
  }

  openMenu(x, y) {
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
        item.setAttribute("aria-checked", String(this.page.isChecked(entry.action)));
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
    const left = x || this.form.getBoundingClientRect().left;
    const top = y || this.form.getBoundingClientRect().top;
    menu.style.left = `${Math.max(0, Math.min(left, innerWidth - menu.offsetWidth))}px`;
    menu.style.top = `${Math.max(0, Math.min(top, innerHeight - menu.offsetHeight))}px`;
    menu.firstChild.focus();
  }
}

// The program first, once the start view is painted (a key pressed before
// then is kept), and the quiz on show as soon as it is ready; then the
// page's own cues, written beside the program as they are beside the
// desktop program, and decoded, ready for the first. The page is copied
// before the program changes anything, and after the first paint, which
// copying half a megabyte held back.
await startViewPainted();
const pageSource = pageAsItCame();
const cues = new Cues();
let program;
program = await loadProgram((path) => cues.play(program.FS, path));
const form = new Form(program, cues);
form.start(document.getElementById("pellucor-quiz").textContent);
await form.session.restore(form);
form.carryOutEarly();

// Once the first frame is out: opening the sound (which takes the browser
// some milliseconds) cannot hold it back.
await frameDrawn();
const directory = program.programDirectory();
program.FS.mkdirTree(directory);
for (const own of document.querySelectorAll("script[data-place=program]")) {
  const path = `${directory}/${own.dataset.file}`;
  program.FS.writeFile(path, await fileBytes(own.dataset.file), { canOwn: true });
  cues.decoded(program.FS, path);
}
