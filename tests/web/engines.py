"""The three browser engines the web page is tried in, each behind the same
few commands, so that one description of the steps (page_test.py) and of
the measuring (bench/page_bench.py) runs in all of them:

- Chromium: Debian's chromium, headless, through Selenium and chromedriver;
- Firefox: Debian's Firefox ESR, headless, through puppeteer-core over
  WebDriver BiDi (firefox-bridge.mjs beside this file, with the
  puppeteer-core that `npm ci` installed here from package-lock.json);
- WebKit: Debian's WebKitGTK MiniBrowser through WebKitWebDriver and
  Selenium, on an Xvfb display of its own (it has no headless mode).

Keys are named as KeyboardEvent.key names them ("n", "ArrowRight", "F5").
A script is the body of a function: it returns its value, and a promise it
returns is waited for.
"""

import base64
import contextlib
import ctypes
import json
import os
import pathlib
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import ElementNotInteractableException, NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HERE = pathlib.Path(__file__).resolve().parent
WINDOW = (800, 700)
SELENIUM_KEYS = {"ArrowRight": Keys.RIGHT, "Tab": Keys.TAB, "F5": Keys.F5,
                 "Escape": Keys.ESCAPE, "F10": Keys.F10, "Control": Keys.CONTROL, "Shift": Keys.SHIFT}


class HarnessError(RuntimeError):
    """What the test needs around the page could not be started."""


def start_xvfb(folder, screen):
    """An Xvfb on a free display, which it picks itself and writes to us
    (-displayfd): (process, ":N"). Fails at once when Xvfb ends or gives no
    display, with its own words."""
    log = folder / "xvfb.log"
    with open(log, "wb") as output:
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.PIPE, stderr=output, preexec_fn=end_with_parent)
    ready, _, _ = select.select([process.stdout], [], [], 15)
    number = process.stdout.readline().decode().strip() if ready else ""
    if not number.isdigit():
        process.kill()
        process.wait()
        words = log.read_text(errors="replace").strip().splitlines()[-5:]
        raise HarnessError("Xvfb did not start: " + (" / ".join(words) or "it gave no display in 15 s"))
    return process, f":{number}"


def end_with_parent():
    """In a child process: it is ended when the test ends, however the test ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


@contextlib.contextmanager
def environment_of(variables):
    """These variables for the processes started inside, and no others'."""
    saved = {name: os.environ.get(name) for name in variables}
    os.environ.update(variables)
    try:
        yield
    finally:
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


def start_driver(name, kind, **arguments):
    """A Selenium driver of `kind`, whose driver program is `name`; when it
    cannot start a session, that program is ended too, and the error names
    what failed, with the last lines of its log."""
    driver = kind.__new__(kind)
    try:
        driver.__init__(**arguments)
    except Exception as error:
        service = getattr(driver, "service", None)
        if service:
            with contextlib.suppress(Exception):
                service.stop()
        log = pathlib.Path(arguments.get("service_log_path") or "/nonexistent")
        words = log.read_text(errors="replace").strip().splitlines()[-5:] if log.is_file() else []
        raise HarnessError(f"{name} did not start a browser: {error}".strip()
                           + "".join(f"\n  {line}" for line in words)) from error
    return driver


def children(pid):
    """The processes that `pid` started and that still run."""
    found = []
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        with contextlib.suppress(OSError, IndexError, ValueError):
            fields = stat.read_text().rsplit(")", 1)[1].split()
            if int(fields[1]) == pid and fields[0] != "Z":
                found.append(int(stat.parent.name))
    return found


@contextlib.contextmanager
def browser_watched(driver_program, log, seconds=5):
    """While a session is being made: WebKitWebDriver waits for ever for a
    browser that ended, or that did not start within `seconds`. Ends the
    driver program then, so that the session fails at once, and says why in
    the driver's log."""
    done = threading.Event()

    def watch():
        deadline, seen = time.monotonic() + seconds, False
        while not done.wait(0.1):
            drivers = [pid for pid in children(os.getpid())
                       if pathlib.Path(f"/proc/{pid}/exe").resolve().name == driver_program]
            browsers = [child for pid in drivers for child in children(pid)]
            seen = seen or bool(browsers)
            if drivers and not browsers and (seen or time.monotonic() > deadline):
                with open(log, "a") as output:
                    output.write("the browser ended before its session began\n" if seen else
                                 f"the browser did not start within {seconds} s\n")
                for pid in drivers:
                    os.kill(pid, signal.SIGTERM)
                return

    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()
    try:
        yield
    finally:
        done.set()
        watcher.join()


def gstreamer_registry():
    """Whether GStreamer has listed its plugins for this user."""
    if "GST_REGISTRY" in os.environ:
        return pathlib.Path(os.environ["GST_REGISTRY"]).is_file()
    cache = pathlib.Path(os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache")
    return any((cache / "gstreamer-1.0").glob("registry.*.bin"))


class Selenium:
    """What Chromium and WebKit share: a Selenium driver."""

    takes_folders = False  # a folder through a file input, from automation
    no_folders = "a folder handed to a file input arrives as one empty file named after it"

    def __init__(self, driver):
        self.driver = driver
        driver.set_script_timeout(30)

    def load(self, path):
        self.driver.get(pathlib.Path(path).as_uri())

    def load_url(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def back(self):
        self.driver.back()

    def script(self, body):
        return self.driver.execute_script(body)

    def element(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def click(self, selector):
        try:
            self.element(selector).click()
        except ElementNotInteractableException:
            # WebKit's driver finds no point to click in an element scaled
            # by CSS zoom: a click at the middle of where it is drawn.
            x, y = self.script(f"const r = document.querySelector('{selector}').getBoundingClientRect();"
                               "return [r.left + r.width / 2, r.top + r.height / 2]")
            actions = ActionBuilder(self.driver)
            actions.pointer_action.move_to_location(int(x), int(y)).click()
            actions.perform()

    def context_click(self, selector):
        ActionChains(self.driver).context_click(self.element(selector)).perform()

    def press(self, *keys, modifiers=()):
        chain = ActionChains(self.driver)
        for modifier in modifiers:
            chain.key_down(SELENIUM_KEYS[modifier])
        chain.send_keys(*(SELENIUM_KEYS.get(key, key) for key in keys))
        for modifier in modifiers:
            chain.key_up(SELENIUM_KEYS[modifier])
        chain.perform()

    def choose(self, selector, paths):
        self.element(selector).send_keys("\n".join(str(path) for path in paths))

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def title(self):
        return self.driver.title

    def alerts(self):
        try:
            alert = self.driver.switch_to.alert
            text = alert.text
            alert.dismiss()
            return [text]
        except NoAlertPresentException:
            return []

    def quit(self):
        self.driver.quit()


class Chromium(Selenium):
    name = "chromium"
    takes_folders = True

    def __init__(self, downloads, scale=1, window=WINDOW, arguments=()):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", f"--window-size={window[0]},{window[1]}",
                         f"--force-device-scale-factor={scale}",
                         "--autoplay-policy=user-gesture-required", *arguments]:
            options.add_argument(argument)
        super().__init__(start_driver("chromedriver", webdriver.Chrome,
                                      service=Service("/usr/bin/chromedriver"), options=options))
        self.cdp("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def version(self):
        return f"chromium/{self.driver.capabilities['browserVersion']}"


class WebKit(Selenium):
    name = "webkit"
    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, downloads, scale=1, window=WINDOW, first=False):
        if not first and not gstreamer_registry():
            # A user's first WebKit has GStreamer list its plugins (its
            # registry), and the sounds of that browser then never play: a
            # browser of its own starts the sound first.
            warm = WebKit(downloads, first=True)
            try:
                warm.script("window.sound = new AudioContext(); return sound.state")
                deadline = time.monotonic() + 15
                while warm.script("return sound.state") != "running" and time.monotonic() < deadline:
                    time.sleep(0.1)
            finally:
                warm.quit()
        # A folder of this run's own for the display's log, the browser's
        # settings, data and runtime files: another run's, or another
        # user's, are never in the way. (The cache stays the user's own: a
        # fresh one would have GStreamer list its plugins again, for seconds,
        # before the first sound.)
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="pellucor-webkit-"))
        self.display = None
        try:
            self.display, display = start_xvfb(self.folder, "1280x1024x24")
            environment = {"DISPLAY": display, "GDK_SCALE": str(scale)}
            for variable, name in [("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                                   ("XDG_RUNTIME_DIR", "runtime")]:
                (self.folder / name).mkdir(mode=0o700)
                environment[variable] = str(self.folder / name)
            # GLib's download folder, which MiniBrowser saves to.
            (self.folder / "config" / "user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="{downloads}"\n')
            options = webdriver.WebKitGTKOptions()
            options.binary_location = self.MINIBROWSER
            options.add_argument("--automation")
            log = self.folder / "webdriver.log"
            # The driver and the browser it starts get the variables.
            with environment_of(environment), browser_watched("WebKitWebDriver", log):
                driver = start_driver("WebKitWebDriver", webdriver.WebKitGTK,
                                      executable_path="/usr/bin/WebKitWebDriver",
                                      options=options, service_log_path=str(log))
            super().__init__(driver)
            self.driver.set_window_size(*window)
        except Exception:
            if hasattr(self, "driver"):
                self.driver.quit()
            self.end_display()
            raise

    def version(self):
        return f"webkitgtk/{self.driver.capabilities['browserVersion']}"

    def quit(self):
        try:
            super().quit()
        finally:
            self.end_display()

    def end_display(self):
        if self.display:
            self.display.terminate()
            self.display.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


class Firefox:
    """Firefox ESR through firefox-bridge.mjs, one JSON command a line."""

    name = "firefox"
    takes_folders = False
    no_folders = "it refuses a folder handed to a file input (NS_ERROR_FILE_IS_DIRECTORY)"
    EXECUTABLE = "/usr/lib/firefox-esr/firefox-esr"

    def __init__(self, downloads, scale=1):
        if not (HERE / "node_modules" / "puppeteer-core").is_dir():
            raise SystemExit(f"{HERE}/node_modules has no puppeteer-core: "
                             f"run `PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix {HERE}` "
                             "(tools/install-deps.sh test does)")
        self.bridge = subprocess.Popen(["node", str(HERE / "firefox-bridge.mjs"), self.EXECUTABLE, str(downloads)],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                       preexec_fn=end_with_parent)
        try:
            self.browser_version = self.send("version")
        except RuntimeError as error:
            self.quit()
            raise HarnessError(f"Firefox did not start: {error}") from error
        if scale != 1:
            self.send("viewport", width=WINDOW[0], height=WINDOW[1], deviceScaleFactor=scale)

    def send(self, op, **arguments):
        self.bridge.stdin.write(json.dumps({"op": op, **arguments}) + "\n")
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise RuntimeError(f"the Firefox bridge ended (status {self.bridge.wait()})")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(answer["error"])
        return answer["value"]

    def version(self):
        return self.browser_version

    def load(self, path):
        self.load_url(pathlib.Path(path).as_uri())

    def load_url(self, url):
        self.send("load", url=url)

    def reload(self):
        self.send("reload")

    def back(self):
        self.send("back")

    def script(self, body):
        return self.send("script", body=body)

    def click(self, selector):
        self.send("click", selector=selector)

    def context_click(self, selector):
        self.send("contextClick", selector=selector)

    def press(self, *keys, modifiers=()):
        self.send("press", keys=list(keys), modifiers=list(modifiers))

    def choose(self, selector, paths):
        self.send("choose", selector=selector, paths=[str(path) for path in paths])

    def screenshot(self):
        return base64.b64decode(self.send("screenshot"))

    def title(self):
        return self.send("title")

    def alerts(self):
        return self.send("alerts")

    def quit(self):
        try:
            self.bridge.stdin.write('{"op": "quit"}\n')
            self.bridge.stdin.close()
            self.bridge.wait(timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            self.bridge.kill()


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
NEEDS = {"chromium": ["/usr/bin/chromium", "/usr/bin/chromedriver"],
         "firefox": [Firefox.EXECUTABLE, HERE / "node_modules" / "puppeteer-core"],
         "webkit": [WebKit.MINIBROWSER, "/usr/bin/WebKitWebDriver", "/usr/bin/Xvfb"]}


def present(engine):
    """Whether this machine has what `engine` needs (tools/install-deps.sh test installs it)."""
    return all(pathlib.Path(path).exists() for path in NEEDS[engine])
