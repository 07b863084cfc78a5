#!/usr/bin/python3
"""The web page in a real browser, headless Chromium driven by Selenium: the
steps of the desktop end-to-end tests (tests/e2e/commands.sh), then what only
the page does: opening files through its file inputs, F5 where the browser
can read them again and where it cannot, hostile files, its menu, what a
screen reader is given, the cues, and a teacher's page written by
`pellucor --web-page`, opened from file:// like the page itself.

Usage: page_test.py PAGE PELLUCOR
"""

import pathlib
import struct
import subprocess
import sys
import tempfile
import time
import wave
import zlib

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE, PELLUCOR = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2]
TMP = pathlib.Path(tempfile.mkdtemp(prefix="pellucor-web-"))
failures = []
passes = 0


def expect(actual, expected, what):
    global passes
    if actual == expected:
        passes += 1
    else:
        failures.append(what)
        print(f"FAIL {what}: expected {expected!r}, got {actual!r}")


def browser(scale=1):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--window-size=800,700",
                     f"--force-device-scale-factor={scale}", "--autoplay-policy=user-gesture-required"]:
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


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


def wait_for(driver, script, what, seconds=10):
    """The value of `script` once it is true."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.02)
    failures.append(what)
    print(f"FAIL {what}: still not so after {seconds} s")
    return None


def load(driver, page):
    driver.get(page.as_uri())
    wait_for(driver, "return document.getElementById('Text4')", "the page shows its controls")


def box(driver, name):
    return driver.execute_script(f"return document.getElementById('{name}').value")


def expect_box(driver, name, text, what):
    # Every command draws before it returns, so the text is there at once.
    expect(box(driver, name), text, what)


def click(driver, name):
    driver.find_element(By.ID, name).click()


def keys(driver, *pressed):
    ActionChains(driver).send_keys(*pressed).perform()


def ctrl(driver, key):
    ActionChains(driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()


def dialog_text(driver):
    return wait_for(driver, "return document.querySelector('dialog[open]')?.innerText",
                    "a dialog opens")


def close_dialog(driver):
    driver.find_element(By.CSS_SELECTOR, "dialog[open] form button").click()
    wait_for(driver, "return !document.querySelector('dialog[open]')", "the dialog closes")


def choose_files(driver, *paths):
    """Both files at once, through the page's file input, as the Open dialog gives them."""
    driver.find_element(By.CSS_SELECTOR, "input[type=file]:not([webkitdirectory])").send_keys(
        "\n".join(str(path) for path in paths))


def choose_folder(driver, folder):
    driver.find_element(By.CSS_SELECTOR, "input[type=file][webkitdirectory]").send_keys(str(folder))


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


def expect_colours(driver):
    """The colours of tests/support/desktop.sh, at the same points of the window."""
    left, top = driver.execute_script(
        "const r = document.getElementById('Form1').getBoundingClientRect(); return [r.left, r.top]")
    rows = pixels_of_png(driver.get_screenshot_as_png())
    for what, x, y, colour in [("background", 3, 3, "#00FF00"), ("Text1", 300, 125, "#FFFFC0"),
                               ("Text2", 300, 215, "#FFE0C0"), ("Text3", 375, 260, "#FF8080"),
                               ("Text4", 245, 348, "#800080"), ("NEXT", 282, 290, "#80FFFF"),
                               ("RESET", 154, 290, "#FF80FF"), ("ANSWER", 282, 330, "#FFFF00")]:
        red, green, blue = rows[int(top) + y][int(left) + x]
        expect(f"#{red:02X}{green:02X}{blue:02X}", colour, f"colour of {what}")


def announced(driver):
    return driver.execute_script("return document.querySelector('[aria-live=polite]').textContent")


def use_the_window(driver, quiz):
    """tests/e2e/commands.sh's use_the_window, in the page."""
    expect(driver.execute_script(
        "const r = document.getElementById('Form1').getBoundingClientRect(); return [r.width, r.height]"),
        [394, 361], "client area")
    expect_box(driver, "Text1", "Pellucor", "question box at start")
    expect_box(driver, "Text2", "Press Next to Begin", "answer box at start")
    expect_box(driver, "Text3", "Press Answer to Show Answers", "reference box at start")
    expect_box(driver, "Text4", " 0 / 12", "counter at start")

    click(driver, "Command3")
    expect_box(driver, "Text2", "Press Next to Begin", "answer box after a disabled ANSWER")

    click(driver, "Command1")
    expect_box(driver, "Text1", "First question?", "question after NEXT")
    wait_for(driver, "return Math.abs(cuesStarted.at(-1) - 0.25) < 0.01",
             "the quiz's own LASER.WAV plays")
    expect(announced(driver), "Question 1 of 12: First question?", "words after NEXT")
    expect_colours(driver)
    expect_box(driver, "Text4", " 1 / 12", "counter after NEXT")

    click(driver, "Command1")
    click(driver, "Command1")
    expect_box(driver, "Text4", " 3 / 12", "counter after three NEXT")
    click(driver, "Command3")
    expect_box(driver, "Text2", "Three", "answer words")
    expect_box(driver, "Text3", "(Ref 3)", "reference")
    expect(announced(driver), "Answer: Three (Ref 3)", "words after ANSWER")

    click(driver, "Command2")
    expect_box(driver, "Text1", "First question?", "question after RESET")
    expect_box(driver, "Text4", " 1 / 12", "counter after RESET")

    # A burst of keys as fast as a person can type: every press steps.
    keys(driver, *"nnnnnnnnnn")
    expect_box(driver, "Text4", " 11 / 12", "counter after ten N presses")
    expect_box(driver, "Text1", "Question 11?", "question after ten N presses")
    keys(driver, "a")
    expect_box(driver, "Text2", "Answer 11", "answer after A")
    expect(announced(driver), "Answer: Answer 11 (Ref 11)", "words after A")
    # In the answer box Right moves the caret; two Tabs on, on NEXT, it steps.
    click(driver, "Text2")
    keys(driver, Keys.RIGHT, Keys.TAB, Keys.TAB)
    expect(driver.execute_script("return document.activeElement.id"), "Command1", "Tab order")
    keys(driver, Keys.RIGHT)
    expect_box(driver, "Text4", " 12 / 12", "counter after Right in a box, then on NEXT")

    # The author edits the question on show. The browser read the chosen
    # files once, and offers no way to read them again (as in browsers
    # without the File System Access API), so F5 asks for them again, and
    # shows the edit in its place.
    driver.execute_script("window.showOpenFilePicker = window.showDirectoryPicker = undefined")
    (quiz / "questions.txt").write_text(
        (quiz / "questions.txt").read_text().replace("Question 12?", "Question twelve?"))
    keys(driver, Keys.F5)
    expect("Open Quiz" in (dialog_text(driver) or ""), True, "F5 asks for the files again")
    driver.find_elements(By.CSS_SELECTOR, "dialog[open] form button")[1].click()
    choose_files(driver, quiz / "questions.txt", quiz / "answers.txt")
    wait_for(driver, "return document.getElementById('Text1').value === 'Question twelve?'",
             "question after F5")
    expect_box(driver, "Text4", " 12 / 12", "counter after F5")


def start_page(driver):
    """The page as built: its own quiz, NEXT ready, the names a screen reader hears."""
    load(driver, PAGE)
    expect(driver.title, "Pellucor", "caption of the page's own quiz")
    expect(driver.execute_script("return document.activeElement.id"), "Command1", "focus at start")
    expect(driver.execute_script("return document.getElementById('Command2').disabled"), True,
           "RESET disabled at start")
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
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


def cues_play(driver):
    """The first click's cue is not lost while the browser starts its sound."""
    driver.execute_script("""
        window.cuesStarted = [];
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...when) {
          cuesStarted.push(this.buffer.duration);
          return start.apply(this, when);
        };""")
    click(driver, "Command1")
    wait_for(driver, "return cuesStarted.length === 1", "the first click's cue plays")
    keys(driver, "r")
    wait_for(driver, "return cuesStarted.length === 2 && cuesStarted[1] > cuesStarted[0]",
             "RESET's drum roll, longer than the laser, plays")


def menu_and_keys(driver):
    """Ctrl+O and the right-click menu, with the desktop's entries."""
    ctrl(driver, "o")
    expect((dialog_text(driver) or "").startswith("Open Quiz"), True, "Ctrl+O opens the Open dialog")
    keys(driver, Keys.ESCAPE)
    ActionChains(driver).context_click(driver.find_element(By.ID, "Image1")).perform()
    entries = driver.execute_script(
        "return [...document.querySelectorAll('[role=menu] > *')].map(e => e.textContent)")
    expect(entries, ["Open Quiz\u2026", "Reload", "Shuffle", "Check Quiz\u2026",
                     "Save as Web Page\u2026", "About Pellucor"], "the right-click menu")
    driver.find_elements(By.CSS_SELECTOR, "[role=menu] > *")[3].click()
    found = wait_for(driver, "return document.querySelector('dialog[open] textarea')?.value",
                     "Check Quiz opens")
    expect("no problems found" in (found or ""), True, "Check Quiz shows the checker's findings")
    close_dialog(driver)


def hostile_files(driver, good):
    """Files the desktop refuses are refused with its words, and the quiz on show stays."""
    shown = box(driver, "Text1")
    big = TMP / "big"
    big.mkdir()
    (big / "answers.txt").write_text("A (B)\n")
    with open(big / "questions.txt", "wb") as file:
        file.truncate(65 * 1024 * 1024)  # sparse: the page must not read it
    many = write_quiz(TMP / "many", b"Q\n" * 1501, b"A (B)\n")
    for folder, words in [(big, "more than the limit of 64 MiB"),
                          (many, "holds more than 1500 entries"),
                          (TMP / "lonely", "answers.txt\" could not be read")]:
        if not folder.exists():
            write_quiz(folder, b"Q\n", b"").joinpath("answers.txt").unlink()
        choose_folder(driver, folder)
        expect(words in (dialog_text(driver) or ""), True, f"report for {folder.name}")
        close_dialog(driver)
        expect_box(driver, "Text1", shown, f"quiz on show after {folder.name}")

    # A megabyte with no blank in one entry opens; the box shows its start.
    write_quiz(TMP / "long", b"x" * (1 << 20) + b"\n", b"y (z)\n")
    choose_folder(driver, TMP / "long")
    wait_for(driver, "return document.title === 'long \u2014 Pellucor'", "a 1 MiB entry opens")
    click(driver, "Command1")
    expect(len(box(driver, "Text1")), 8192, "a 1 MiB entry shown cut")


def reload_where_the_browser_reads_again(driver):
    """F5 reads the files again where the browser keeps a handle on them:
    here a stand-in for the folder that showDirectoryPicker gives."""
    driver.execute_script("""
        window.quizFiles = {'questions.txt': 'Alpha?\\nBeta?\\n', 'answers.txt': 'A (1)\\nB (2)\\n'};
        window.showDirectoryPicker = async () => ({
          kind: 'directory', name: 'greek',
          async *values() {
            for (const [name, text] of Object.entries(quizFiles)) {
              yield {kind: 'file', name, getFile: async () => new File([text], name)};
            }
          }});""")
    ctrl(driver, "o")
    dialog_text(driver)
    driver.find_elements(By.CSS_SELECTOR, "dialog[open] form button")[0].click()
    wait_for(driver, "return document.title === 'greek \u2014 Pellucor'", "a folder chosen opens")
    keys(driver, "n", "n")
    driver.execute_script("quizFiles['questions.txt'] = 'Alpha?\\nBeta, edited?\\n'")
    keys(driver, Keys.F5)
    wait_for(driver, "return document.getElementById('Text1').value === 'Beta'",
             "F5 reads the folder again")
    expect_box(driver, "Text4", " 2 / 3", "counter after F5 on a folder read again")


def page_saved_from_the_page(driver):
    """Save as Web Page in the page hands over a page with the quiz on show,
    whose files stay its own when a broken quiz of the same name is refused."""
    broken = TMP / "other" / "greek"
    write_quiz(broken, b"Q\n", b"").joinpath("answers.txt").unlink()
    choose_folder(driver, broken)
    expect("answers.txt\" could not be read" in (dialog_text(driver) or ""), True,
           "report for a broken quiz of the name on show")
    close_dialog(driver)
    downloads = TMP / "downloads"
    downloads.mkdir()
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(downloads)})
    ActionChains(driver).context_click(driver.find_element(By.ID, "Image1")).perform()
    driver.find_elements(By.CSS_SELECTOR, "[role=menu] > *")[4].click()
    saved = downloads / "greek.html"
    for _ in range(100):
        if saved.exists():
            break
        time.sleep(0.05)
    load(driver, saved)
    expect(driver.title, "greek \u2014 Pellucor (quiz has 1 error)", "caption of a page saved from the page")
    keys(driver, "n", "n")
    expect_box(driver, "Text1", "Beta", "question of a page saved from the page")


def teachers_page(driver):
    """A page written by `pellucor --web-page` shows its own quiz, as text."""
    quiz = write_quiz(TMP / "rivers", b"Longest river?\n\"<script>alert(1)</script> <b>bold</b>?\"\n",
                      b"Nile (Africa)\nNone (Test)\n")
    out = TMP / "rivers.html"
    subprocess.run([PELLUCOR, "--web-page", str(out), str(quiz)], check=True, timeout=60)
    refused = subprocess.run([PELLUCOR, "--web-page", str(TMP / "none.html"), str(TMP / "nowhere")],
                             capture_output=True, text=True, timeout=60)
    expect((refused.returncode, (TMP / "none.html").exists()), (1, False), "a missing quiz is refused")
    expect("There is no quiz at" in refused.stderr, True, "the desktop's report for a missing quiz")
    load(driver, out)
    expect(driver.title, "rivers \u2014 Pellucor", "caption of the teacher's page")
    keys(driver, "n", "n")
    expect_box(driver, "Text1", "<script>alert(1)</script> <b>bold</b>?", "markup shows as typed")
    try:
        driver.switch_to.alert
        expect("an alert", "none", "a quiz's script never runs")
    except NoAlertPresentException:
        pass


def high_density():
    """At a device pixel ratio of 2 the layout stays, with the emblem drawn for it."""
    driver = browser(scale=2)
    try:
        load(driver, PAGE)
        drawn = driver.execute_async_script("""
            const [image, done] = [document.getElementById('Image1'), arguments[0]];
            const probe = new Image();
            probe.src = image.currentSrc;
            probe.decode().then(() => done([probe.naturalWidth, image.width]));""")
        expect(drawn, [250, 125], "emblem at twice the pixels")
        driver.save_screenshot(str(TMP / "page@2x.png"))
    finally:
        driver.quit()


def main():
    driver = browser()
    try:
        start_page(driver)
        cues_play(driver)
        menu_and_keys(driver)
        quiz = test_quiz(TMP / "quiz")
        choose_files(driver, quiz / "questions.txt", quiz / "answers.txt",
                     cue(quiz / "LASER.WAV", 0.25))
        wait_for(driver, "return document.title === 'quiz \u2014 Pellucor'", "the chosen files open")
        use_the_window(driver, quiz)
        hostile_files(driver, quiz)
        reload_where_the_browser_reads_again(driver)
        page_saved_from_the_page(driver)
        teachers_page(driver)
        driver.save_screenshot(str(TMP / "page.png"))
    finally:
        driver.quit()
    high_density()
    print(f"web page: {passes} passed, {len(failures)} failed (screenshots in {TMP})")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
