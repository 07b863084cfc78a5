// The quiz on show and its place, kept in the tab's session storage while
// the tab lasts: part of the page's script, which make-page.py puts
// together from its files in order. A reload, Back (where the browser kept
// no copy of the page) or a phone that dropped the tab while it was away
// opens the same quiz at the same place; a page opened afresh starts anew.

function base64Of(bytes) {
  if (bytes.toBase64) {
    return bytes.toBase64();
  }
  let text = "";
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return btoa(text);
}

function bytesOfBase64(base64) {
  return Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
    : Uint8Array.from(atob(base64), (digit) => digit.charCodeAt(0));
}

// A short mark of the page's own quiz: a place kept on one quiz is not
// taken to another page's.
function markOf(text) {
  let hash = 0x811c9dc5;
  for (let at = 0; at < text.length; at++) {
    hash = Math.imul(hash ^ text.charCodeAt(at), 0x01000193);
  }
  return `${text.length}:${(hash >>> 0).toString(16)}`;
}

class Session {
  constructor(pageQuiz) {
    this.key = `pellucor ${location.pathname}`;
    this.pageQuiz = markOf(pageQuiz);
    this.chosen = false; // a quiz the user opened is on show
    this.stored = false; // and its files are kept
  }

  // Session storage may be switched off, or full: the page works without it.
  static storage() {
    try {
      return window.sessionStorage;
    } catch {
      return null;
    }
  }

  read(what) {
    try {
      return JSON.parse(Session.storage()?.getItem(`${this.key} ${what}`) ?? "null");
    } catch {
      return null;
    }
  }

  write(what, value) {
    try {
      Session.storage()?.setItem(`${this.key} ${what}`, JSON.stringify(value));
      return true;
    } catch {
      Session.storage()?.removeItem(`${this.key} ${what}`);
      return false; // QuotaExceededError: no room for it
    }
  }

  // The files of the quiz just opened, as the program read them.
  keepQuiz(folder, files) {
    this.chosen = true;
    this.stored = this.write("quiz", {
      folder, files: files.map(({ name, bytes }) => ({ name, bytes: base64Of(bytes) })),
    });
  }

  keepPlace(page) {
    const { chosen, stored, pageQuiz } = this;
    this.write("place", { pageQuiz, chosen, stored, place: JSON.parse(page.place()) });
  }

  // The place is written as the page goes (or is hidden, when a phone may
  // drop it): a page the browser keeps whole for Back is left as it is.
  watch(form) {
    const keep = () => this.keepPlace(form.page);
    addEventListener("pagehide", keep);
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") {
        keep();
      }
    });
  }

  // The quiz and the place kept, on the same page loaded again.
  async restore(form) {
    const how = performance.getEntriesByType("navigation")[0]?.type;
    const kept = this.read("place");
    if ((how !== "reload" && how !== "back_forward") || kept?.pageQuiz !== this.pageQuiz) {
      return;
    }
    if (kept.chosen) {
      const quiz = kept.stored ? this.read("quiz") : null;
      if (!quiz) {
        return; // the files did not fit: the page's own quiz, from its start
      }
      const files = quiz.files.map(({ name, bytes }) => new File([bytesOfBase64(bytes)], name));
      if (!await form.open(source(quiz.folder, async () => files, false), true)) {
        return;
      }
    }
    form.carryOut(form.page.returnTo(kept.place));
  }
}
