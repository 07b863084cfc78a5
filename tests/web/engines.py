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
import json
import os
import pathlib
import subprocess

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
                 "Escape": Keys.ESCAPE, "Control": Keys.CONTROL}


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

    def __init__(self, downloads, scale=1, window=WINDOW):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", f"--window-size={window[0]},{window[1]}",
                         f"--force-device-scale-factor={scale}",
                         "--autoplay-policy=user-gesture-required"]:
            options.add_argument(argument)
        super().__init__(webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options))
        self.cdp("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def version(self):
        return f"chromium/{self.driver.capabilities['browserVersion']}"


class WebKit(Selenium):
    name = "webkit"
    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, downloads, scale=1, window=WINDOW):
        self.display = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.PIPE)
        environment = {"DISPLAY": f":{self.display.stdout.readline().decode().strip()}",
                       "XDG_CONFIG_HOME": str(downloads.parent / "webkit-config"),
                       "GDK_SCALE": str(scale)}
        # GLib's download folder, which MiniBrowser saves to.
        (downloads.parent / "webkit-config").mkdir(exist_ok=True)
        (downloads.parent / "webkit-config" / "user-dirs.dirs").write_text(
            f'XDG_DOWNLOAD_DIR="{downloads}"\n')
        os.environ.update(environment)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = self.MINIBROWSER
        options.add_argument("--automation")
        try:
            super().__init__(webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options))
            self.driver.set_window_size(*window)
        except Exception:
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
        self.display.terminate()
        self.display.wait()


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
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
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
        return self.send("version")

    def load(self, path):
        self.load_url(pathlib.Path(path).as_uri())

    def load_url(self, url):
        self.send("load", url=url)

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
