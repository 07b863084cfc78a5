// Firefox for page_test.py: Debian's Firefox ESR, headless, driven by
// puppeteer-core over WebDriver BiDi (no driver program, no download).
// Reads one command a line on standard input, as JSON {op, ...}, and
// answers each with one line, {value} or {error}. The steps themselves are
// page_test.py's; this only carries them out.
//
// Usage: node firefox-bridge.mjs FIREFOX DOWNLOADS
import puppeteer from "puppeteer-core";
import readline from "node:readline";

const [firefox, downloads] = process.argv.slice(2);

const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: firefox,
  headless: true,
  protocol: "webDriverBiDi",
  extraPrefsFirefox: {
    "browser.download.dir": downloads,
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": true,
    "browser.download.always_ask_before_handling_new_types": false,
    "media.autoplay.default": 1,
  },
});
const [page] = await browser.pages();
await page.setViewport({ width: 800, height: 700 });
const alerts = [];
page.on("dialog", (dialog) => {
  alerts.push(dialog.message());
  dialog.dismiss();
});

async function press(keys, modifiers = []) {
  for (const modifier of modifiers) {
    await page.keyboard.down(modifier);
  }
  for (const key of keys) {
    await page.keyboard.press(key);
  }
  for (const modifier of modifiers.reverse()) {
    await page.keyboard.up(modifier);
  }
}

const commands = {
  version: () => browser.version(),
  load: ({ url }) => page.goto(url, { waitUntil: "load" }).then(() => null),
  reload: () => page.reload({ waitUntil: "load" }).then(() => null),
  back: () => page.goBack({ waitUntil: "load" }).then(() => null),
  script: ({ body }) => page.evaluate(`(async () => { ${body} })()`),
  click: ({ selector }) => page.click(selector),
  contextClick: ({ selector }) => page.click(selector, { button: "right" }),
  press: ({ keys, modifiers }) => press(keys, modifiers),
  choose: async ({ selector, paths }) => (await page.$(selector)).uploadFile(...paths),
  screenshot: () => page.screenshot({ encoding: "base64" }),
  title: () => page.title(),
  alerts: () => alerts,
  viewport: (size) => page.setViewport(size),
};

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const { op, ...args } = JSON.parse(line);
  if (op === "quit") {
    break;
  }
  let answer;
  try {
    answer = { value: (await commands[op](args)) ?? null };
  } catch (error) {
    answer = { error: `${op}: ${error.message}` };
  }
  process.stdout.write(`${JSON.stringify(answer)}\n`);
}
await browser.close();
