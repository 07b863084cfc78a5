#!/usr/bin/python3
"""The web page in a real browser: the steps of the desktop end-to-end tests
(tests/e2e/commands.sh), then what only the page does: opening files
through its file inputs, F5 where the browser can read them again and where
it cannot, hostile files, its menu, what a screen reader is given, the cues,
and a teacher's page written by `pellucor --web-page`, opened from file://
like the page itself.

The same steps run in each engine of engines.py (chromium, firefox,
webkit); a step an engine cannot be driven to take is skipped there, with
the reason. Two more runs are Chromium's own, through its DevTools
protocol: `phone` (phones' screens in portrait and landscape, with taps and
a long press, and a projector's) and `layouts` (keys typed with other
keyboard layouts). Only the `chromium` run tries a browser that lacks what
the page needs, or runs no scripts.

Usage: page_test.py ENGINE PAGE PELLUCOR
ENGINE: chromium, firefox, webkit, phone or layouts
"""

import json
import pathlib
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import wave
import zlib

sys.dont_write_bytecode = True  # no __pycache__ of one user's in the checkout
from engines import ENGINES, Chromium, HarnessError  # noqa: E402

ENGINE, PAGE, PELLUCOR = sys.argv[1], pathlib.Path(sys.argv[2]).resolve(), sys.argv[3]
TMP = pathlib.Path(tempfile.mkdtemp(prefix=f"pellucor-web-{ENGINE}-"))
DOWNLOADS = TMP / "downloads"
FILES_INPUT = "input[type=file]:not([webkitdirectory])"
FOLDER_INPUT = "input[type=file][webkitdirectory]"
failures, skipped, steps_run = [], [], []
passes = 0


def expect(actual, expected, what):
    global passes
    if actual == expected:
        passes += 1
    else:
        failures.append(what)
        print(f"FAIL {what}: expected {expected!r}, got {actual!r}")


def skip(what, why):
    skipped.append(what)
    print(f"SKIP {what} in {ENGINE}: {why}")


def run_steps(browser, steps):
    """Each step by its name; one that fails or breaks does not stop the rest."""
    for name, step in steps:
        before = len(failures)
        started = time.monotonic()
        try:
            step(browser)
        except Exception:  # a broken step is a failed one; the next still runs
            failures.append(name)
            print(f"FAIL {name}: broke off\n{traceback.format_exc()}")
        result = "ok" if len(failures) == before else "FAILED"
        steps_run.append((name, result))
        print(f"-- step {name}: {result} ({time.monotonic() - started:.1f} s)", flush=True)


def write_quiz(folder, questions, answers):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "questions.txt").write_bytes(questions)
    (folder / "answers.txt").write_bytes(answers)
    return folder


def cue(path, seconds):
    """A quiz folder's own cue: a tone of `seconds`."""
    with wave.open(str(path), "wb") as sound:
        sound.setnchannels(1)
        sound.setsampwidth(2)
        sound.setframerate(8000)
        sound.writeframes(b"\x00\x10\x00\xf0" * int(4000 * seconds))
    return path


def test_quiz(folder):
    """The quiz of tests/support/desktop.sh: twelve questions."""
    questions = "First question?\n\"Second, with a comma?\"\nThird question?\n"
    answers = "One (Ref 1)\nTwo (Ref 2)\nThree (Ref 3)\n"
    for n in range(4, 13):
        questions += f"Question {n}?\n"
        answers += f"Answer {n} (Ref {n})\n"
    return write_quiz(folder, questions.encode(), answers.encode())


QUIZ = TMP / "quiz"


def wait_for(browser, script, what, seconds=10):
    """The value of `script` once it is true."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = browser.script(script)
        if value:
            return value
        time.sleep(0.02)
    failures.append(what)
    print(f"FAIL {what}: still not so after {seconds} s")
    return None


def load(browser, page):
    browser.load(page)
    wait_for(browser, "return !!window.pellucorStarted", "the program takes the page over")


def box(browser, name):
    return browser.script(f"return document.getElementById('{name}').value")


def expect_box(browser, name, text, what):
    # Every command draws before it returns, so the text is there at once.
    expect(box(browser, name), text, what)


def dialog_text(browser):
    return wait_for(browser, "return document.querySelector('dialog[open]')?.innerText",
                    "a dialog opens")


def close_dialog(browser):
    browser.click("dialog[open] form button:last-of-type")
    wait_for(browser, "return !document.querySelector('dialog[open]')", "the dialog closes")


def choose_files(browser, *paths):
    """Files at once, through the page's file input, as the Open dialog gives them."""
    browser.choose(FILES_INPUT, paths)


def choose_quiz(browser, folder):
    """The folder through the folder input; where automation cannot hand a
    folder to a file input, the files in it."""
    if browser.takes_folders:
        browser.choose(FOLDER_INPUT, [folder])
        return
    if "a folder through the folder input" not in skipped:
        skip("a folder through the folder input", f"{browser.no_folders}; its files are chosen instead")
    browser.choose(FILES_INPUT, sorted(folder.iterdir()))


def choose_with_picker(browser, name, files):
    """A folder through Open Quiz…, from a stand-in for the folder that
    showDirectoryPicker gives, whose files `quizFiles` holds: a browser
    that gives one keeps a handle, so F5 reads the files again."""
    browser.script(f"""
        window.quizFiles = {json.dumps(files)};
        window.showDirectoryPicker = async () => ({{
          kind: 'directory', name: '{name}',
          async *values() {{
            for (const [name, text] of Object.entries(quizFiles)) {{
              yield {{kind: 'file', name, getFile: async () => new File([text], name)}};
            }}
          }}}});""")
    browser.press("o", modifiers=["Control"])
    dialog_text(browser)
    browser.click("dialog[open] form button:nth-of-type(1)")


def pixels_of_png(png):
    """Rows of (r, g, b) from an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    at, chunks, header = 8, [], None
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        data = png[at + 8:at + 8 + length]
        header = data if kind == b"IHDR" else header
        chunks += [data] if kind == b"IDAT" else []
        at += 12 + length
    width, height, _, colour_type = struct.unpack(">IIBB", header[:10])
    channels = {2: 3, 6: 4}[colour_type]
    raw, stride, rows, previous = zlib.decompress(b"".join(chunks)), width * channels, [], None
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        previous = previous or bytearray(stride)
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                nearest = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))
                line[x] = (line[x] + nearest[2]) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return rows



def window_at(browser):
    """Where the window is, its scale (1: as large as the desktop's) and its shape."""
    return browser.script("""
        const r = document.getElementById('Form1').getBoundingClientRect();
        return [r.left, r.top, r.width / 394, Math.round(1000 * r.width / r.height)];""")


def expect_shape(shape):
    """The desktop window's proportions, 394 by 361, to half a percent."""
    expect(abs(shape - round(1000 * 394 / 361)) <= 5, True, f"the window's proportions ({shape / 1000})")


def luminance(colour):
    """The relative luminance of an sRGB colour, as contrast ratios take it."""
    linear = [c / 255 / 12.92 if c <= 10 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in colour]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    light, dark = sorted([luminance(a), luminance(b)], reverse=True)
    return (light + 0.05) / (dark + 0.05)


def expect_colours(browser):
    """The colours of tests/support/desktop.sh, at the same points of the window."""
    left, top, scale = window_at(browser)[:3]
    # What is on the screen once the browser has drawn twice since (WebKit
    # may hand over a frame drawn before the last dialog closed).
    browser.script("return new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)))")
    png = browser.screenshot()
    (TMP / f"colours-{ENGINE}.png").write_bytes(png)
    rows = pixels_of_png(png)
    for what, x, y, colour in [("background", 3, 3, "#00FF00"), ("Text1", 300, 125, "#FFFFC0"),
                               ("Text2", 300, 215, "#FFE0C0"), ("Text3", 375, 260, "#FF8080"),
                               ("Text4", 245, 348, "#800080"), ("NEXT", 282, 290, "#80FFFF"),
                               ("RESET", 154, 290, "#FF80FF"), ("ANSWER", 282, 330, "#FFFF00")]:
        red, green, blue = rows[int(top + y * scale)][int(left + x * scale)]
        expect(f"#{red:02X}{green:02X}{blue:02X}", colour, f"colour of {what}")


def announced(browser):
    return browser.script("return document.querySelector('[aria-live=polite]').textContent")


def open_test_quiz(browser):
    """The two files and a cue of the quiz's own, chosen at once."""
    test_quiz(QUIZ)
    choose_files(browser, QUIZ / "questions.txt", QUIZ / "answers.txt", cue(QUIZ / "LASER.WAV", 0.25))
    wait_for(browser, "return document.title === 'quiz \u2014 Pellucor'", "the chosen files open")


def use_the_window(browser):
    """tests/e2e/commands.sh's use_the_window, in the page."""
    scale, shape = window_at(browser)[2:]
    expect(scale >= 1, True, f"the window at least as large as the desktop's (scale {scale})")
    expect_shape(shape)
    expect_box(browser, "Text1", "Pellucor", "question box at start")
    expect_box(browser, "Text2", "Press Next to Begin", "answer box at start")
    expect_box(browser, "Text3", "Press Answer to Show Answers", "reference box at start")
    expect_box(browser, "Text4", " 0 / 12", "counter at start")

    browser.click("#Command3")
    expect_box(browser, "Text2", "Press Next to Begin", "answer box after a disabled ANSWER")

    browser.click("#Command1")
    expect_box(browser, "Text1", "First question?", "question after NEXT")
    wait_for(browser, "return Math.abs(cuesStarted.at(-1) - 0.25) < 0.01",
             "the quiz's own LASER.WAV plays")
    expect(announced(browser), "Question 1 of 12: First question?", "words after NEXT")
    expect_colours(browser)
    expect_box(browser, "Text4", " 1 / 12", "counter after NEXT")

    browser.click("#Command1")
    browser.click("#Command1")
    expect_box(browser, "Text4", " 3 / 12", "counter after three NEXT")
    browser.click("#Command3")
    expect_box(browser, "Text2", "Three", "answer words")
    expect_box(browser, "Text3", "(Ref 3)", "reference")
    expect(announced(browser), "Answer: Three (Ref 3)", "words after ANSWER")

    browser.click("#Command2")
    expect_box(browser, "Text1", "First question?", "question after RESET")
    expect_box(browser, "Text4", " 1 / 12", "counter after RESET")

    # A burst of keys as fast as a person can type: every press steps.
    browser.press(*"nnnnnnnnnn")
    expect_box(browser, "Text4", " 11 / 12", "counter after ten N presses")
    expect_box(browser, "Text1", "Question 11?", "question after ten N presses")
    browser.press("a")
    expect_box(browser, "Text2", "Answer 11", "answer after A")
    expect(announced(browser), "Answer: Answer 11 (Ref 11)", "words after A")
    # In the answer box Right moves the caret; two Tabs on, on NEXT, it steps.
    browser.click("#Text2")
    browser.press("ArrowRight", "Tab", "Tab")
    expect(browser.script("return document.activeElement.id"), "Command1", "Tab order")
    browser.press("ArrowRight")
    expect_box(browser, "Text4", " 12 / 12", "counter after Right in a box, then on NEXT")

    # The author edits the question on show. The browser read the chosen
    # files once, and offers no way to read them again (as in browsers
    # without the File System Access API), so F5 asks for them again, and
    # shows the edit in its place.
    browser.script("window.showOpenFilePicker = window.showDirectoryPicker = undefined")
    (QUIZ / "questions.txt").write_text(
        (QUIZ / "questions.txt").read_text().replace("Question 12?", "Question twelve?"))
    browser.press("F5")
    expect("Open Quiz" in (dialog_text(browser) or ""), True, "F5 asks for the files again")
    browser.click("dialog[open] form button:nth-of-type(2)")
    choose_files(browser, QUIZ / "questions.txt", QUIZ / "answers.txt")
    wait_for(browser, "return document.getElementById('Text1').value === 'Question twelve?'",
             "question after F5")
    expect_box(browser, "Text4", " 12 / 12", "counter after F5")


def start_page(browser):
    """The page as built: its own quiz, NEXT ready, the names a screen reader hears."""
    load(browser, PAGE)
    expect(browser.title(), "Pellucor", "caption of the page's own quiz")
    expect(browser.script("return document.activeElement.id"), "Command1", "focus at start")
    expect(browser.script("return document.getElementById('Command2').disabled"), True,
           "RESET disabled at start")
    if not isinstance(browser, Chromium):
        skip("the names a screen reader hears", "the accessibility tree is read through "
             "Chromium's DevTools protocol only")
        return
    nodes = browser.cdp("Accessibility.getFullAXTree")["nodes"]
    named = {(node.get("role", {}).get("value"), node.get("name", {}).get("value")):
             node.get("description", {}).get("value", "") for node in nodes}
    for role, name, described in [
            ("textbox", "Question", "The question on show"),
            ("textbox", "Answer", "The answer to the question on show"),
            ("textbox", "Reference", "Where the answer can be checked"),
            ("textbox", "Progress", "question 0 of"),
            ("button", "Next", "Show the next question (N, or Right arrow outside the text boxes)"),
            ("button", "Reset", "Go back to the first question (R, or Home outside the text boxes)"),
            ("button", "Answer", "Show the answer and its reference (A, or Down arrow outside the text boxes)"),
            ("image", "Pellucor emblem", "The program's emblem")]:
        expect(named.get((role, name), "")[:len(described)], described, f"{role} {name} for a screen reader")


def cues_play(browser):
    """The first click's cue is not lost while the browser starts its sound."""
    browser.script("""
        window.cuesStarted = [];
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...when) {
          cuesStarted.push(this.buffer.duration);
          return start.apply(this, when);
        };""")
    browser.click("#Command1")
    wait_for(browser, "return cuesStarted.length === 1", "the first click's cue plays")
    browser.press("r")
    wait_for(browser, "return cuesStarted.length === 2 && cuesStarted[1] > cuesStarted[0]",
             "RESET's drum roll, longer than the laser, plays")


MENU = ["Open Quiz\u2026", "Reload", "Shuffle", "Check Quiz\u2026", "Save as Web Page\u2026",
        "Save Quiz As\u2026", "About Pellucor"]


def menu_entries(browser):
    return browser.script("return [...document.querySelectorAll('[role=menu] > *')].map(e => e.textContent)")


def check_quiz(browser, choose=None):
    """Check Quiz from the menu (`choose` opens it otherwise): the sheet as a
    teacher first sees it."""
    if choose is None:
        browser.context_click("#Image1")
        browser.click("[role=menu] > :nth-child(4)")
    else:
        choose(browser)
    return wait_for(browser, """
        const dialog = document.querySelector('dialog[open].check-sheet');
        const sheet = dialog?.querySelector('.sheet');
        return sheet && {first: sheet.querySelector('h2 + *').className, text: sheet.innerText,
          scrolled: dialog.scrollTop + sheet.scrollTop, focus: document.activeElement.tagName,
          width: dialog.getBoundingClientRect().width / innerWidth,
          question: (sheet.querySelector('.pairs td')?.getBoundingClientRect().width ?? 0) /
            (sheet.querySelector('.pairs')?.getBoundingClientRect().width ?? 1),
          findings: [...sheet.querySelectorAll('.finding')].map((f) => [f.dataset.pair,
            f.querySelector('.severity').textContent, !!f.querySelector('svg[aria-hidden=true]')])}""",
                    "Check Quiz opens") or {}


def choose_finding(browser, index):
    """The finding's place clicked: the pair row it shows, marked and focused."""
    browser.click(f"dialog[open] .finding:nth-child({index}) .place")
    return browser.script("""
        const row = document.activeElement;
        return [row.tagName, row.classList.contains('chosen'), row.querySelector('th')?.firstChild.textContent,
                document.querySelectorAll('dialog[open] tr.chosen').length]""")


def menu_and_keys(browser):
    """Ctrl+O and the right-click menu, with the desktop's entries."""
    browser.press("o", modifiers=["Control"])
    expect((dialog_text(browser) or "").startswith("Open Quiz"), True, "Ctrl+O opens the Open dialog")
    # Read as it opens, the keys kept inside it, the focus back where it was.
    expect(browser.script("""const d = document.querySelector('dialog[open]');
        const ids = (name) => (d.getAttribute(name) || '').split(' ').filter(Boolean);
        return [ids('aria-labelledby').length, ids('aria-describedby').length,
                [...ids('aria-labelledby'), ...ids('aria-describedby')].every((id) => d.querySelector('#' + id)),
                d.contains(document.activeElement)]"""), [1, 1, True, True], "the Open dialog named, described, focused")
    first = "return document.activeElement === document.querySelector('dialog[open] button')"
    browser.press("Tab", "Tab", "Tab")
    expect(browser.script(first), True, "Tab past the last button comes round to the first")
    browser.press("Tab", modifiers=["Shift"])
    expect(browser.script("return document.activeElement.textContent"), "Cancel", "Shift+Tab from the first to the last")
    browser.press("Escape")
    wait_for(browser, "return !document.querySelector('dialog[open]')", "Escape closes the dialog")
    expect(browser.script("return document.activeElement.id"), "Command1", "the focus back on NEXT")
    # Shift+F10 from a text box: the program's menu, not the box's own.
    browser.click("#Text1")
    browser.press("F10", modifiers=["Shift"])
    expect(menu_entries(browser), MENU, "Shift+F10's menu, from the question box")
    expect(browser.script("return document.activeElement.getAttribute('role')"), "menuitem",
           "Shift+F10's menu with its first entry chosen")
    browser.press("Escape")
    expect(browser.script("return document.activeElement.id"), "Text1", "the focus back on the box")
    browser.context_click("#Image1")
    expect(menu_entries(browser), MENU, "the right-click menu")
    sheet = check_quiz(browser, lambda browser: browser.click("[role=menu] > :nth-child(4)"))
    expect("no problems found" in sheet.get("text", ""), True, "Check Quiz shows the checker's findings")
    expect([sheet.get(what) for what in ["first", "scrolled", "focus"]], ["summary", 0, "H2"],
           "Check Quiz opens at its top, the summary first under its title, the focus on that")
    close_dialog(browser)


def hostile_files(browser):
    """Files the desktop refuses are refused with its words, and the quiz on show stays."""
    shown = box(browser, "Text1")
    big = TMP / "big"
    big.mkdir()
    (big / "answers.txt").write_text("A (B)\n")
    with open(big / "questions.txt", "wb") as file:
        file.truncate(65 * 1024 * 1024)  # sparse: the page must not read it
    many = write_quiz(TMP / "many", b"Q\n" * 1501, b"A (B)\n")
    lonely = write_quiz(TMP / "lonely", b"Q\n", b"")
    (lonely / "answers.txt").unlink()
    for folder, words in [(big, "more than the limit of 64 MiB"),
                          (many, "holds more than 1500 entries"),
                          (lonely, "answers.txt\" could not be read")]:
        choose_quiz(browser, folder)
        expect(words in (dialog_text(browser) or ""), True, f"report for {folder.name}")
        close_dialog(browser)
        expect_box(browser, "Text1", shown, f"quiz on show after {folder.name}")

    # A megabyte with no blank in one entry opens; the box shows its start.
    choose_quiz(browser, write_quiz(TMP / "long", b"x" * (1 << 20) + b"\n", b"y (z)\n"))
    wait_for(browser, "return document.getElementById('Text4').value === ' 0 / 1'", "a 1 MiB entry opens")
    if browser.takes_folders:
        expect(browser.title(), "long \u2014 Pellucor", "caption of a folder chosen")
    browser.click("#Command1")
    expect(len(box(browser, "Text1")), 8192, "a 1 MiB entry shown cut")


def dropped_without_handles(browser):
    """A word or a link dropped opens nothing; files dropped where the browser
    gives no handle on them open as dropped."""
    shown = browser.title()
    for kind, dragged in [("text/plain", "a word"), ("text/uri-list", "https://example.org/")]:
        browser.script(f"""
            const transfer = new DataTransfer();
            transfer.setData('{kind}', '{dragged}');
            for (const type of ['dragover', 'drop']) {{
              document.body.dispatchEvent(new DragEvent(type, {{dataTransfer: transfer, bubbles: true, cancelable: true}}));
            }}""")
        time.sleep(0.3)
        expect([browser.title(), browser.script("return !!document.querySelector('dialog[open]')")],
               [shown, False], f"{dragged} dropped opens nothing")
    browser.script("""
        const transfer = new DataTransfer();
        transfer.items.add(new File(['Dropped?\\n'], 'questions.txt'));
        transfer.items.add(new File(['Yes (1)\\n'], 'answers.txt'));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));""")
    # The caption is the same as the chosen files' before: the counter tells.
    wait_for(browser, "return document.title === 'quiz \u2014 Pellucor' && "
             "document.getElementById('Text4').value === ' 0 / 1'", "dropped files open")
    browser.press("n")
    expect_box(browser, "Text1", "Dropped?", "question of the dropped files")


def reload_where_the_browser_reads_again(browser):
    """F5 reads the files again where the browser keeps a handle on them."""
    choose_with_picker(browser, "greek", {"questions.txt": "Alpha?\nBeta?\n", "answers.txt": "A (1)\nB (2)\n"})
    wait_for(browser, "return document.title === 'greek \u2014 Pellucor'", "a folder chosen opens")
    browser.press("n", "n")
    browser.script("quizFiles['questions.txt'] = 'Alpha?\\nBeta, edited?\\n'")
    browser.press("F5")
    wait_for(browser, "return document.getElementById('Text1').value === 'Beta'",
             "F5 reads the folder again")
    expect_box(browser, "Text4", " 2 / 3", "counter after F5 on a folder read again")
    sheet = check_quiz(browser)
    expect(sheet.get("findings"), [["2", "Error", True]], "Check Quiz's finding: its pair, its severity "
           "in words and by an icon")
    expect("3\nout of step from here" in sheet.get("text", ""), True, "the pair out of step marked in words")
    expect(choose_finding(browser, 1), ["TR", True, "2", 1], "choosing a finding marks and focuses its pair")
    close_dialog(browser)


def a_table(browser):
    """A spreadsheet's table opens alone, shows its answer cell whole, reads
    again on F5 in its place, and Check Quiz quotes its rows."""
    table = (pathlib.Path(__file__).parent.parent / "quiz" / "tables" / "semicolon-utf8.csv").read_bytes()
    choose_files(browser, write_table(table))
    wait_for(browser, "return document.title === 'lesson \u2014 Pellucor'", "a table opens")
    browser.press("n", "n", "n", "a")
    expect_box(browser, "Text2", "Wis\u0142a (1047 km)", "an answer cell with ( shows whole")
    expect_box(browser, "Text3", "(Geografia, rzeki)", "the reference cell in parentheses")
    choose_with_picker(browser, "lessons", {"lesson.csv": table.decode("utf-8")})
    wait_for(browser, "return document.title === 'lessons \u2014 Pellucor'", "a folder of one table")
    browser.press("n", "n")
    browser.script("quizFiles['lesson.csv'] = quizFiles['lesson.csv'].replace('Warszawa', 'Warsaw')")
    browser.press("F5")
    wait_for(browser, "return document.getElementById('Text4').value === ' 2 / 5'", "F5 keeps the place")
    browser.press("r", "a")
    expect_box(browser, "Text2", "Warsaw", "F5 read the table again")
    sheet = check_quiz(browser)
    expect("Kto napisa\u0142 \"Pana Tadeusza\"?" in sheet.get("text", ""), True,
           "Check Quiz quotes a row as written")
    expect(browser.script("return [...document.querySelectorAll('dialog[open] .pairs td')]"
                          ".find((cell) => cell.textContent.startsWith('\u05de\u05d4\u05d9'))?.dir"),
           "rtl", "a Hebrew cell of Check Quiz reads from the right")
    close_dialog(browser)


def write_table(table):
    path = TMP / "tables" / "lesson.csv"
    path.parent.mkdir(exist_ok=True)
    path.write_bytes(table)
    return path


def saved_page(name):
    for _ in range(200):
        found = sorted(DOWNLOADS.glob(f"{name}*.html"))
        if found and not list(DOWNLOADS.glob("*.part")):
            return found[0]
        time.sleep(0.05)
    return None


def kept_in_the_tab(browser):
    """A reload and Back (the page made again) come back to the quiz opened
    and its place in it; on the page's own quiz, to the place."""
    load(browser, PAGE)
    browser.press("n", "n")
    browser.reload()
    wait_for(browser, "return document.getElementById('Text4').value === ' 2 / 120'",
             "a reload comes back to the place in the page's own quiz")
    open_test_quiz(browser)
    browser.press("n", "n", "n", "a")
    shown = ["quiz \u2014 Pellucor", " 3 / 12", "Three"]
    now = "return [document.title, document.getElementById('Text4').value, document.getElementById('Text2').value]"
    browser.reload()
    wait_for(browser, f"{now}.join() === {json.dumps(','.join(shown))}", "a reload comes back to the quiz opened")
    expect(browser.script(now), shown, "the quiz and its place after a reload")
    # A page with an unload handler is never kept whole for Back: it is made again.
    browser.script("addEventListener('unload', () => {})")
    browser.load_url("about:blank")
    browser.back()
    wait_for(browser, f"return !!window.pellucorStarted && {now[7:]}.join() === {json.dumps(','.join(shown))}",
             "Back comes back to the quiz opened")
    expect(browser.script(now), shown, "the quiz and its place after Back")


def focus_rings(browser):
    """The focused NEXT and a focused text box stand out from their unfocused
    selves by a ring all round, of a contrast of at least 3 to 1."""
    load(browser, PAGE)
    if not browser.script("return document.hasFocus()"):
        skip("focus rings", "the browser never gives the page the focus here, so nothing shows it")
        return
    settle = "return new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)))"
    for name in ["Command1", "Text1"]:
        box_at = browser.script(f"document.activeElement.blur(); const r = document.getElementById('{name}')"
                                ".getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]")
        browser.script(settle)
        before = pixels_of_png(browser.screenshot())
        browser.script(f"document.getElementById('{name}').focus()")
        browser.script(settle)
        png = browser.screenshot()
        (TMP / f"focus-{name}-{ENGINE}.png").write_bytes(png)
        after = pixels_of_png(png)
        left, top, right, bottom = [int(v) for v in box_at]
        ring = [(x, y) for y in range(top - 8, bottom + 8) for x in range(left - 8, right + 8)
                if not (left + 4 <= x < right - 4 and top + 4 <= y < bottom - 4)]
        seen = sum(contrast(before[y][x], after[y][x]) >= 3 for x, y in ring)
        perimeter = 2 * (right - left + bottom - top)
        expect(seen >= 2 * perimeter, True, f"the focus ring of {name} ({seen} pixels of contrast 3:1, "
               f"{2 * perimeter} wanted)")


def without_dvh(browser):
    """A browser that knows no dvh unit (Chromium before 108) still draws the
    window, whole and in its shape."""
    load(browser, PAGE)
    browser.script("for (const style of document.querySelectorAll('style')) {"
                   "  style.textContent = style.textContent.replaceAll('dvh', 'xvh'); }")
    left, top, scale, shape = window_at(browser)
    expect(scale > 0.5 and left >= 0 and top >= 0, True, f"the window drawn without dvh (scale {scale})")
    expect_shape(shape)


def own_colours(_):
    """The window keeps its own colours where Chromium darkens pages for a
    system in dark mode; in forced colours the menu's focused entry can be read."""
    with Fresh("chromium", arguments=["--enable-features=WebContentsForceDark", "--force-dark-mode"]) as browser:
        load(browser, PAGE)
        expect_colours(browser)
        browser.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"}]})
        browser.context_click("#Image1")
        colours = browser.script("const s = getComputedStyle(document.activeElement);"
                                 "return [document.activeElement.getAttribute('role'), s.color !== s.backgroundColor]")
        expect(colours, ["menuitem", True], "the focused menu entry in forced colours, its text on a ground apart")


def page_saved_from_the_page(browser):
    """Save as Web Page in the page hands over a page with the quiz on show,
    whose files stay its own when a broken quiz of the same name is refused."""
    if browser.takes_folders:
        broken = TMP / "other" / "greek"
        write_quiz(broken, b"Q\n", b"").joinpath("answers.txt").unlink()
        choose_quiz(browser, broken)
    else:  # only a folder is named: a folder of the same name, from the picker
        choose_with_picker(browser, "greek", {"questions.txt": "Q\n"})
    expect("answers.txt\" could not be read" in (dialog_text(browser) or ""), True,
           "report for a broken quiz of the name on show")
    close_dialog(browser)
    browser.context_click("#Image1")
    browser.click("[role=menu] > :nth-child(5)")
    saved = saved_page("greek")
    if saved is None:
        failures.append("the saved page")
        print(f"FAIL the saved page: none in {DOWNLOADS}")
        return
    load(browser, saved)
    expect(browser.title(), "greek \u2014 Pellucor (quiz has 1 error)", "caption of a page saved from the page")
    browser.press("n", "n")
    expect_box(browser, "Text1", "Beta", "question of a page saved from the page")


def teachers_page(browser):
    """A page written by `pellucor --web-page` shows its own quiz, as text."""
    quiz = write_quiz(TMP / "rivers", b"Longest river?\n\"<script>alert(1)</script> <b>bold</b>?\"\n",
                      b"Nile (Africa)\nNone (Test)\n")
    out = TMP / "rivers.html"
    subprocess.run([PELLUCOR, "--web-page", str(out), str(quiz)], check=True, timeout=60)
    refused = subprocess.run([PELLUCOR, "--web-page", str(TMP / "none.html"), str(TMP / "nowhere")],
                             capture_output=True, text=True, timeout=60)
    expect((refused.returncode, (TMP / "none.html").exists()), (1, False), "a missing quiz is refused")
    expect("There is no quiz at" in refused.stderr, True, "the desktop's report for a missing quiz")
    written = out.read_text(encoding="utf-8")
    expect(["<title>rivers \u2014 Pellucor</title>" in written, 'value=" 0 / 2"' in written], [True, True],
           "the teacher's page written with its caption and counter, before its program runs")
    load(browser, out)
    expect(browser.title(), "rivers \u2014 Pellucor", "caption of the teacher's page")
    browser.press("n", "n")
    expect_box(browser, "Text1", "<script>alert(1)</script> <b>bold</b>?", "markup shows as typed")
    expect(browser.alerts(), [], "a quiz's script never runs")
    (TMP / f"page-{ENGINE}.png").write_bytes(browser.screenshot())


# Put at the top of a copy of the page, ahead of its policy: notes what the
# policy refuses, and tries a script made from a string once the page is read.
WATCHING = """<script>
window.refused = [];
document.addEventListener("securitypolicyviolation",
  (event) => refused.push(`${event.effectiveDirective} ${event.blockedURI}`));
addEventListener("load", () => {
  try { eval("window.evalRan = true"); } catch { window.evalRan = false; }
});
</script>"""

# Presses N as soon as the window is in the page (when a browser that
# paints as the bytes arrive shows it), noting whether the program was ready
# then, and clicks NEXT at the first paint.
PRESSING = """<script>
new MutationObserver((_, watching) => {
  if (document.getElementById("Command1")) {
    watching.disconnect();
    window.pressedEarly = !window.pellucorStarted;
    document.dispatchEvent(new KeyboardEvent("keydown", { key: "n", code: "KeyN", bubbles: true }));
  }
}).observe(document, { childList: true, subtree: true });
const clickAtFirstPaint = () => {
  if (performance.getEntriesByName("first-contentful-paint").length === 0) {
    requestAnimationFrame(clickAtFirstPaint);
    return;
  }
  document.getElementById("Command1").click();
};
requestAnimationFrame(clickAtFirstPaint);
</script>"""


def page_copy(name, head="", program=True):
    """A copy of the page named `name`, with `head` at the top of its head;
    without `program`, its module script is not its own, so the policy
    refuses it and the program never starts."""
    text = PAGE.read_text(encoding="utf-8")
    at = text.index("<head>") + len("<head>")
    text = text[:at] + head + text[at:]
    if not program:
        start = text.index('<script type="module">') + len('<script type="module">')
        text = text[:start] + "\nwindow.notThePagesOwn = true;\n" + text[text.index("</script>", start):]
    copy = TMP / name
    copy.write_text(text, encoding="utf-8")
    return copy


def settled_screenshot(browser):
    """The page once its emblem is drawn and two more frames are out."""
    wait_for(browser, "const i = document.getElementById('Image1');"
             "return i.complete && i.naturalWidth > 0 && i.decode().then(() => true)", "the emblem drawn")
    browser.script("return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")
    return browser.screenshot()


def start_view(browser):
    """The window in its start state is in the page's HTML, the same picture as
    the program's first frame; the page's policy is stated and enforced, and
    nothing of the page's own start breaks it."""
    browser.load(page_copy("start-view.html", WATCHING, program=False))
    refused = wait_for(browser, "return refused.some((what) => what.startsWith('script-src')) && refused",
                       "the policy refuses a script not the page's own") or []
    expect(browser.script("return [document.title, document.getElementById('Text4').value, "
                          "document.activeElement.id, !!window.notThePagesOwn]"),
           ["Pellucor", " 0 / 120", "Command1", False], "the start view without the program")
    before = settled_screenshot(browser)
    (TMP / f"start-view-{ENGINE}.png").write_bytes(before)

    load(browser, page_copy("watched.html", WATCHING))
    wait_for(browser, "return window.evalRan === false", "no script made from a string runs")
    expect([what for what in browser.script("return refused") if not what.endswith(" eval")], [],
           "the page's own start within its policy")
    after = settled_screenshot(browser)
    (TMP / f"first-frame-{ENGINE}.png").write_bytes(after)
    if before != after:
        rows = [pixels_of_png(before), pixels_of_png(after)]
        # WebKit draws the edges of its text and emblem a shade apart from one
        # load of the same page to the next (1 to 2,206 pixels of this window,
        # by at most a tenth of a channel but for a dozen); a control moved
        # or changed would be thousands of pixels changed by far more.
        shade = 32 if ENGINE == "webkit" else 0
        differ = sum(max(abs(x - y) for x, y in zip(a, b)) > shade
                     for row_a, row_b in zip(*rows) for a, b in zip(row_a, row_b))
        allowed = len(rows[0]) * len(rows[0][0]) // 1000 if ENGINE == "webkit" else 0
        expect(differ <= allowed, True, f"the start view and the first frame the same picture "
               f"({differ} pixels differ, {allowed} allowed)")
    expect(bool(refused), True, "a refused script is reported")


def pressed_at_first_paint(browser):
    """A key pressed as the window appears, before the program is ready, and a
    click at the first paint are carried out in order once it is."""
    browser.load(page_copy("pressed.html", PRESSING))
    wait_for(browser, "return !!window.pellucorStarted", "the program takes the page over")
    expect(browser.script("return window.pressedEarly"), True, "the window is there before the program")
    wait_for(browser, "return document.getElementById('Text4').value === ' 2 / 120'",
             "N and NEXT pressed at the first paint, both carried out")


def any_file_name(browser):
    """A page whose name holds a raw % (as a file manager opens it) starts."""
    odd = TMP / "50%off.html"
    odd.write_bytes(PAGE.read_bytes())
    browser.load_url("file://" + str(odd))
    wait_for(browser, "return !!window.pellucorStarted", "the program starts in 50%off.html")
    expect([browser.script("return location.pathname").endswith("50%off.html"),
            box(browser, "Text1")], [True, "Pellucor"], "50%off.html opened by its raw name")
    browser.press("n")
    wait_for(browser, "return document.getElementById('Text4').value === ' 1 / 120'", "N in 50%off.html")


class Fresh:
    """A browser of the engine under test, of its own, for one step."""

    def __init__(self, engine=None, **options):
        self.browser = ENGINES[engine or ENGINE](DOWNLOADS, **options)

    def __enter__(self):
        return self.browser

    def __exit__(self, *_):
        self.browser.quit()


def high_density(_):
    """At a device pixel ratio of 2 the layout stays, with the emblem drawn for it."""
    with Fresh(scale=2) as browser:
        load(browser, PAGE)
        # The emblem is picked when its size is first seen, in a frame: drawn
        # at more than twice its pixels, its drawing.
        wait_for(browser, "return document.getElementById('Image1').currentSrc.startsWith('data:image/svg')",
                 "the emblem's drawing")
        drawn = browser.script("""
            const image = document.getElementById('Image1');
            const share = image.getBoundingClientRect().width / image.parentNode.getBoundingClientRect().width;
            return [devicePixelRatio, image.currentSrc.split(/[;,]/)[0], Math.round(394 * share)];""")
        expect(drawn, [2, "data:image/svg+xml", 125], "emblem drawn sharp at a pixel ratio of 2, in its place")
        (TMP / f"page-{ENGINE}@2x.png").write_bytes(browser.screenshot())


def emblem_at_one_to_one(browser):
    """Where the window is drawn at its own size, on a screen of a pixel ratio of 1,
    the emblem is drawn in its own pixels."""
    browser.cdp("Emulation.setDeviceMetricsOverride",
                {"width": 422, "height": 389, "deviceScaleFactor": 1, "mobile": False})
    load(browser, PAGE)
    drawn = browser.script("""
        const probe = new Image();
        probe.src = document.getElementById('Image1').currentSrc;
        return probe.decode().then(() => probe.naturalWidth);""")
    expect(drawn, 125, "emblem at one to one")
    browser.cdp("Emulation.clearDeviceMetricsOverride")


def no_blank_page(_):
    """A browser that lacks what the page needs says so, and which browsers work;
    one that lacks only what the page can do without (Safari before 18.2 reads
    no base64 into bytes; a browser that tells of no paint) starts as any other."""
    for lacking, what in [("delete Uint8Array.fromBase64;", "Uint8Array.fromBase64"),
                          ("Object.defineProperty(PerformanceObserver, 'supportedEntryTypes', { value: [] });",
                           "paint timing")]:
        with Fresh("chromium") as browser:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": lacking})
            load(browser, PAGE)
            expect(wait_for(browser, "return window.pellucorStarted && document.getElementById('Text1').value",
                            f"the start texts without {what}"), "Pellucor", f"start without {what}")
    for lacking, missing in [("delete window.DecompressionStream;", "DecompressionStream"),
                             ("delete WebAssembly.compileStreaming;", "WebAssembly.compileStreaming"),
                             ("WebAssembly.validate = () => false; WebAssembly.compileStreaming = () =>"
                              " Promise.reject(new WebAssembly.CompileError('try'));", "WebAssembly exceptions")]:
        with Fresh("chromium") as browser:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": lacking})
            browser.load(PAGE)
            said = wait_for(browser, "const t = document.body?.innerText || '';"
                            "return t.includes('Safari 16.4') && t", f"a message without {missing}") or ""
            expect(missing in said, True, f"the message names {missing}")
            expect(all(name in said for name in ["Chrome", "Edge", "Firefox"]), True,
                   f"the message without {missing} names the browsers that work")


def scripts_off(_):
    """With scripts switched off, the page says so (what a screen reader gets of it)."""
    with Fresh("chromium") as browser:
        browser.cdp("Emulation.setScriptExecutionDisabled", {"value": True})
        browser.load(PAGE)
        nodes = browser.cdp("Accessibility.getFullAXTree")["nodes"]
        said = " ".join(str(node.get("name", {}).get("value", "")) for node in nodes)
        expect("JavaScript" in said and "Safari 16.4" in said, True, "the message with scripts off")


def in_every_engine():
    steps = [("start view", start_view), ("pressed at the first paint", pressed_at_first_paint),
             ("any file name", any_file_name), ("start", start_page), ("cues", cues_play), ("menu and keys", menu_and_keys),
             ("chosen files", open_test_quiz), ("the window's steps", use_the_window),
             ("hostile files", hostile_files), ("a drop without handles", dropped_without_handles),
             ("kept in the tab", kept_in_the_tab), ("focus rings", focus_rings), ("without dvh", without_dvh),
             ("F5 reads a folder again", reload_where_the_browser_reads_again),
             ("a page saved from the page", page_saved_from_the_page), ("a table", a_table),
             ("a teacher's page", teachers_page),
             ("high density", high_density)]
    if ENGINE == "chromium":
        steps += [("no blank page", no_blank_page), ("scripts switched off", scripts_off),
                  ("its own colours", own_colours),
                  ("the emblem at one to one", emblem_at_one_to_one)]
    return steps


# --- A phone, in Chromium ------------------------------------------------------

# Screens, as CSS pixels at a pixel ratio, a phone's with touch.
SCREENS = [("portrait phone", 360, 640, 3, True), ("landscape phone", 640, 300, 3, True),
           ("smallest phone", 320, 480, 2, True), ("projector", 1920, 1080, 1, False)]


def centre(browser, selector):
    return browser.script(f"const r = document.querySelector('{selector}').getBoundingClientRect();"
                          "return {x: r.left + r.width / 2, y: r.top + r.height / 2}")


def touch(browser, selector, hold=0.0):
    browser.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [centre(browser, selector)]})
    time.sleep(hold)
    browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def on_the_screen(width, height, scale, phone):
    def step(browser):
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": phone})
        browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 5})
        load(browser, PAGE)
        (TMP / f"page-phone-{width}x{height}.png").write_bytes(browser.screenshot())
    return step


def whole_window_visible(browser):
    seen = browser.script("""
        const r = document.getElementById('Form1').getBoundingClientRect();
        const [width, height] = [visualViewport.width, visualViewport.height];
        return {inside: r.left >= 0 && r.top >= 0 && r.right <= width + 0.5 && r.bottom <= height + 0.5,
                pans: document.scrollingElement.scrollWidth > document.scrollingElement.clientWidth,
                window: [r.left, r.top, r.right, r.bottom], viewport: [width, height]}""")
    expect(seen["inside"], True, f"the window {seen['window']} within the screen {seen['viewport']}")
    expect(seen["pans"], False, "no sideways panning")
    expect_shape(window_at(browser)[3])


def taps(browser):
    before = box(browser, "Text4")
    touch(browser, "#Command1")
    wait_for(browser, f"return document.getElementById('Text4').value !== {before!r}", "a tap on NEXT steps")
    expect(box(browser, "Text4").startswith(" 1 /"), True, "the counter after a tap on NEXT")


def key_through_cdp(browser, key, code, control=False):
    """A key as the system hands it to the browser: what it types, and its place."""
    place = ord(key.upper()) if key.isascii() and len(key) == 1 else {"Escape": 27}.get(key, ord(code[-1]))
    for kind in ["keyDown", "keyUp"]:
        typing = {"text": key} if kind == "keyDown" and len(key) == 1 and not control else {}
        browser.cdp("Input.dispatchKeyEvent", {
            "type": kind, "key": key, "code": code, "windowsVirtualKeyCode": place,
            "nativeVirtualKeyCode": place, "modifiers": 2 if control else 0, **typing})


def long_press(browser):
    touch(browser, "#Image1", hold=0.7)
    wait_for(browser, "return !!document.querySelector('[role=menu]')", "a long press opens the menu", 3)
    expect(menu_entries(browser), MENU, "the menu of a long press")
    heights = browser.script("return [...document.querySelectorAll('[role=menu] > *')]"
                             ".map(e => e.getBoundingClientRect().height)")
    expect(min(heights or [0]) >= 44, True, f"menu entries a finger can hit (heights {heights})")
    key_through_cdp(browser, "Escape", "Escape")


def open_dialog_buttons(browser):
    """The Open dialog's buttons, large enough for a finger."""
    key_through_cdp(browser, "o", "KeyO", control=True)
    dialog_text(browser)
    heights = browser.script("return [...document.querySelectorAll('dialog[open] button')]"
                             ".map(e => e.getBoundingClientRect().height)")
    expect(min(heights or [0]) >= 44, True, f"Open Quiz's buttons a finger can hit (heights {heights})")
    key_through_cdp(browser, "Escape", "Escape")
    wait_for(browser, "return !document.querySelector('dialog[open]')", "Escape closes the Open dialog")


def check_quiz_on_a_phone(browser):
    """Check Quiz from the menu of a long press: nearly the screen's width, at its top."""
    def from_the_menu(browser):
        touch(browser, "#Image1", hold=0.7)
        wait_for(browser, "return !!document.querySelector('[role=menu]')", "a long press opens the menu", 3)
        touch(browser, "[role=menu] > :nth-child(4)")
    sheet = check_quiz(browser, from_the_menu)
    expect(sheet.get("width", 0) >= 0.9, True, f"Check Quiz's share of the screen's width ({sheet.get('width')})")
    expect(sheet.get("scrolled"), 0, "Check Quiz opens at its top")
    expect(sheet.get("question", 0) >= 0.45, True,
           f"a pair's question given half the table, no column too narrow for a word ({sheet.get('question')})")
    key_through_cdp(browser, "Escape", "Escape")
    wait_for(browser, "return !document.querySelector('dialog[open]')", "Escape closes Check Quiz")


def grows(browser):
    """On a large screen the window grows, with the background's green around it."""
    left, top, width = browser.script(
        "const r = document.getElementById('Form1').getBoundingClientRect(); return [r.left, r.top, r.width]")
    expect(width >= 2 * 394 and left > 0 and top > 0, True,
           f"the window grown with a margin (left {left}, top {top}, width {width})")


def on_screens():
    steps = []
    for what, width, height, scale, phone in SCREENS:
        steps += [(f"{what} {width}x{height}: the page", on_the_screen(width, height, scale, phone)),
                  (f"{what}: the whole window visible", whole_window_visible)]
        steps += [(f"{what}: a tap on NEXT", taps), (f"{what}: a long press opens the menu", long_press),
                  (f"{what}: Open Quiz's buttons", open_dialog_buttons),
                  (f"{what}: Check Quiz", check_quiz_on_a_phone)] \
            if phone else [(f"{what}: the window grows", grows)]
    return steps


# --- Other keyboard layouts, in Chromium -------------------------------------

# What each layout types on a key, the key's place, and what it does there:
# the letter typed when it is a Latin one, else the key's place.
LAYOUT_KEYS = [
    ("Hebrew", "\u05de", "KeyN", "NEXT"), ("Hebrew", "\u05de", "KeyN", "NEXT"),
    ("Hebrew", "\u05e9", "KeyA", "ANSWER"), ("Hebrew", "\u05e8", "KeyR", "RESET"),
    ("Russian", "\u0442", "KeyN", "NEXT"), ("Russian", "\u0444", "KeyA", "ANSWER"),
    ("Russian", "\u043a", "KeyR", "RESET"),
    ("Greek", "\u03bd", "KeyN", "NEXT"), ("Greek", "\u03b1", "KeyA", "ANSWER"),
    ("Greek", "\u03c1", "KeyR", "RESET"),
    ("Dvorak", "n", "KeyL", "NEXT"), ("Dvorak", "b", "KeyN", "nothing"),
    ("Dvorak", "a", "KeyA", "ANSWER"),
    ("Turkish-F", "\u0131", "KeyR", "nothing"), ("BEPO", "'", "KeyN", "nothing"),
]


def shown(browser):
    return browser.script("return ['Text2', 'Text4'].map(n => document.getElementById(n).value)")


def typed(layout, key, code, action):
    def step(browser):
        answer, counter = shown(browser)
        key_through_cdp(browser, key, code)
        after_answer, after_counter = shown(browser)
        at, now = int(counter.split("/")[0]), int(after_counter.split("/")[0])
        expected = {"NEXT": (at + 1, None), "RESET": (1, None),
                    "ANSWER": (at, True), "nothing": (at, False)}[action]
        got = (now, None if expected[1] is None else after_answer != answer)
        expect(got, expected, f"{layout} '{key}' on {code} does {action}")
    return step


def with_other_layouts():
    return [("the page", lambda browser: load(browser, PAGE))] + [
        (f"{layout} layout: '{key}' on {code} is {action}", typed(layout, key, code, action))
        for layout, key, code, action in LAYOUT_KEYS]


RUNS = {"phone": ("chromium", on_screens), "layouts": ("chromium", with_other_layouts)}


def main():
    DOWNLOADS.mkdir()
    test_quiz(QUIZ)
    started = time.monotonic()
    engine, steps = RUNS.get(ENGINE, (ENGINE, in_every_engine))
    try:
        browser = ENGINES[engine](DOWNLOADS)
    except HarnessError as error:
        sys.exit(f"web page in {ENGINE}: the browser could not be started: {error}")
    try:
        print(f"{ENGINE}: {browser.version()}", flush=True)
        run_steps(browser, steps())
    finally:
        browser.quit()
    print("\nSteps:")
    for name, result in steps_run:
        print(f"  {result:6} {name}")
    print(f"web page in {ENGINE}: {passes} checks passed, {len(failures)} failed, {len(skipped)} skipped, "
          f"{time.monotonic() - started:.0f} s (screenshots in {TMP})")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
