// The page in Debian's Chromium: the console program's files from the page, byte for byte;
// failures as the operator needs them; nothing sent anywhere; text shown as text; the keyboard.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, test } = require("node:test");
const s = require("./support.js");

const sample = path.join(s.root, "examples/CONTEST.LOG");
const kNote = "Field Day 1996";
let browser;

before(async () => {
  browser = await s.launch();
});
after(async () => {
  await browser.close();
});

// A copy of a log under another file name.
function copyAs(log, dir, name) {
  const file = path.join(dir, name);
  fs.copyFileSync(log, file);
  return file;
}

for (const adif3 of [true, false]) {
  test(`the sample, ${adif3 ? "ADIF 3" : "the original file"}: the console program's bytes`,
    async () => {
      const downloads = s.tempDir("sample");
      const { tab, errors } = await s.openPage(browser, { downloads });
      await s.convert(tab, [sample], { adif3, note: kNote });
      const [result] = await s.finished(tab, 1);
      assert.match(result.status, /30/);
      const expected = s.consoleRun(sample, "CONTEST", { adif3, note: kNote });
      assert.equal(expected.status, 0);
      // examples/ holds the files of a typed "contest": only the header's name differs.
      const example = fs.readFileSync(path.join(s.root,
        adif3 ? "examples/CONTEST-ADIF3.ADI" : "examples/CONTEST.ADI"), "latin1");
      assert.equal(expected.adif.toString("latin1"), example.replace("LOG contest ", "LOG CONTEST "));
      // What was set aside, as the console program's summary gives it; none for the old file.
      assert.deepEqual(expected.aside, adif3 ? ["unknown band code 70: 1"] : []);
      assert.deepEqual(result.aside, expected.aside);
      await s.clickDownload(tab, 0);
      assert.deepEqual(await s.downloaded(downloads, "CONTEST.ADI"), expected.adif);
      assert.deepEqual(errors, []);
      await tab.close();
    });
}

test("three logs at once: one zip whose members are the console program's files", async () => {
  const dir = s.tempDir("three");
  const logs = [copyAs(sample, dir, "ALPHA.LOG"), s.generateLog(250, 7, dir, "Bravo.log"),
    s.generateLog(1000, 8, dir, "charlie long name.LOG")];
  const names = ["ALPHA", "Bravo", "charlie long name"];
  const { tab } = await s.openPage(browser, { downloads: dir });
  await s.convert(tab, logs);
  const results = await s.finished(tab, 3);
  assert.equal(results.length, 3);
  await tab.click("#kc-zip");
  const members = s.unzip(await s.downloaded(dir, "KESTCONV.zip"));
  assert.deepEqual(Object.keys(members).sort(), names.map((n) => `${n}.ADI`).sort());
  names.forEach((name, i) => {
    // The console program is given a DOS name; its header line is the one place a name shows.
    const expected = s.consoleRun(logs[i], "LOG").adif.toString("latin1")
      .replace("CONVERSIONE LOG LOG ", `CONVERSIONE LOG ${name} `);
    assert.equal(Buffer.from(members[`${name}.ADI`]).toString("latin1"), expected, name);
  });
  await tab.close();
});

test("a refused year, an empty log, a short one and random bytes: as the console converts them",
  async () => {
    const dir = s.tempDir("odd");
    const random = Buffer.alloc(64 * 300 + 17);
    let seed = 12345;
    for (let i = 0; i < random.length; i++) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      random[i] = seed >>> 24;
    }
    const cases = [
      { name: "YEAR", bytes: Buffer.concat([s.record({}), s.record({ date: "01/01/.%" }),
        s.record({})]), status: 13, message: /Mancata corrispondenza dei tipi nel modulo KESTCONV .*\(13\)/ },
      { name: "EMPTY", bytes: Buffer.alloc(0), status: 0 },
      { name: "SHORT", bytes: Buffer.alloc(127, 0x41), status: 0 },
      { name: "RANDOM", bytes: random },
    ];
    const files = cases.map((c) => {
      fs.writeFileSync(path.join(dir, `${c.name}.LOG`), c.bytes);
      return path.join(dir, `${c.name}.LOG`);
    });
    const { tab } = await s.openPage(browser, { downloads: dir });
    await s.convert(tab, files);
    const results = await s.finished(tab, cases.length);
    for (const [i, c] of cases.entries()) {
      const expected = s.consoleRun(files[i], c.name);
      if (c.status !== undefined) assert.equal(expected.status, c.status, c.name);
      const result = results[i];
      if (expected.status === 0) {
        assert.equal(result.failure, "", c.name);
      } else {
        assert.match(result.failure, new RegExp(`\\(${expected.status}\\)`), c.name);
        assert.match(result.failure, /What to do/, c.name);
      }
      if (c.message) assert.match(result.failure, c.message);
      assert.deepEqual(result.aside, expected.aside, c.name);
      if (c.name === "RANDOM") assert.ok(expected.aside.length > 0, "random bytes set some aside");
      await s.clickDownload(tab, i);
      assert.deepEqual(await s.downloaded(dir, `${c.name}.ADI`), expected.adif, c.name);
      fs.unlinkSync(path.join(dir, `${c.name}.ADI`));
    }
    await tab.close();
  });

test("markup in a call or a comment is shown as its characters and makes no element",
  async () => {
    const dir = s.tempDir("markup");
    const log = path.join(dir, "MARKUP.LOG");
    fs.writeFileSync(log, Buffer.concat([s.record({ call: "<b>X</b>", comment: "<i>Y</i><u>" }),
      s.record({ call: "<script>", comment: "<script>a" })]));
    const { tab, errors } = await s.openPage(browser);
    await s.convert(tab, [log], { adif3: false });
    await s.finished(tab, 1);
    const cells = await tab.$$eval("#kc-results td", (tds) => tds.map((td) => td.textContent));
    for (const text of ["<b>X</b>", "<i>Y</i><u>", "<script>", "<script>a"]) {
      assert.ok(cells.some((c) => c.trim() === text), text);
    }
    const made = await tab.$$eval("#kc-results b, #kc-results i, #kc-results u, #kc-results script",
      (n) => n.length);
    assert.equal(made, 0);
    assert.deepEqual(errors, []);
    await tab.close();
  });

test("no request leaves the page, from a file or over http, and its policy refuses any",
  async () => {
    const dir = s.tempDir("requests");
    fs.copyFileSync(s.page(), path.join(dir, "kestconv-web.html"));
    const served = await s.serve(dir);
    try {
      for (const url of [undefined, `${served.url}/kestconv-web.html`]) {
        const { tab, requests } = await s.openPage(browser, { url });
        await s.convert(tab, [sample]);
        await s.finished(tab, 1);
        assert.deepEqual(requests, [], url || "file://");
        // A connection the page's script would make is refused by its own policy.
        const refused = await tab.evaluate(async (to) => {
          try {
            await fetch(to);
            return "fetched";
          } catch (e) {
            return e.name;
          }
        }, `${served.url}/probe`);
        assert.equal(refused, "TypeError");
        assert.deepEqual(requests, [], url || "file://");
        await tab.close();
      }
      assert.deepEqual(served.asked, ["/kestconv-web.html"]);
    } finally {
      served.server.close();
    }
  });

// Tabs until the element that `selector` names has the focus.
async function tabTo(tab, selector) {
  await s.until(`the focus on ${selector}`, async () => {
    if (await tab.evaluate((sel) => document.activeElement.matches(sel), selector)) return true;
    await tab.keyboard.press("Tab");
    return false;
  }, 30);
}

test("by keyboard alone: a log chosen, converted and downloaded", async () => {
  const downloads = s.tempDir("keyboard");
  const { tab } = await s.openPage(browser, { downloads });
  await tab.bringToFront();
  await tabTo(tab, "#kc-files");
  const choosing = tab.waitForFileChooser();
  await tab.keyboard.press("Space");
  const chooser = await choosing;
  await chooser.accept([sample]);
  await tabTo(tab, "#kc-convert");
  await tab.keyboard.press("Enter");
  await s.finished(tab, 1);
  await tabTo(tab, ".kc-download");
  await tab.keyboard.press("Enter");
  const expected = s.consoleRun(sample, "CONTEST");
  assert.deepEqual(await s.downloaded(downloads, "CONTEST.ADI"), expected.adif);
  await tab.close();
});

test("the page's words in English and Italian, by the browser's language and switched", async () => {
  const { tab } = await s.openPage(browser);
  const heading = () => tab.$eval("h1", (h) => h.textContent);
  assert.equal(await tab.$eval("html", (h) => h.lang), "en");
  const english = await heading();
  await tab.click("#kc-language");
  assert.equal(await tab.$eval("html", (h) => h.lang), "it");
  const italian = await heading();
  assert.notEqual(italian, english);
  const labelled = await tab.$$eval("input", (inputs) =>
    inputs.every((i) => i.labels.length > 0 && i.labels[0].textContent.trim() !== ""));
  assert.ok(labelled);
  // A browser in Italian opens the page in Italian.
  await tab.evaluateOnNewDocument(() =>
    Object.defineProperty(navigator, "language", { get: () => "it-IT" }));
  await tab.reload();
  assert.equal(await heading(), italian);
  await tab.close();
});

test("a screenshot after the sample and a log of 3,000 contacts in ADIF 3", async () => {
  const dir = s.tempDir("screenshot");
  const log = s.generateLog(3000, 3, dir, "FIELD3000.LOG");
  const { tab } = await s.openPage(browser);
  await tab.setViewport({ width: 1200, height: 900 });
  await s.convert(tab, [sample, log], { note: kNote });
  await s.finished(tab, 2);
  const shot = path.join(path.dirname(s.page()), "screenshot.png");
  await tab.screenshot({ path: shot, fullPage: true });
  assert.ok(fs.statSync(shot).size > 0);
  await tab.close();
});

test("a folder chosen whole: its logs converted, its other files left", async () => {
  const dir = s.tempDir("folder");
  const folder = path.join(dir, "logs");
  fs.mkdirSync(path.join(folder, "1996"), { recursive: true });
  copyAs(sample, folder, "CONTEST.LOG");
  copyAs(sample, path.join(folder, "1996"), "field.log");
  fs.writeFileSync(path.join(folder, "README.TXT"), "not a log");
  const { tab } = await s.openPage(browser);
  const input = await tab.$("#kc-folder");
  await input.uploadFile(folder);
  await tab.click("#kc-convert");
  const results = await s.finished(tab, 2);
  assert.deepEqual(results.map((r) => r.name).sort(), ["CONTEST.LOG", "field.log"]);
  await tab.close();
});
