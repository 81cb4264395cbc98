// A log of 1,000,000 contacts on the page: the progress bar moves, the page answers while the
// worker converts, and the file is the console program's. Both times are reported side by side.
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const { test } = require("node:test");
const s = require("./support.js");

test("a log of 1,000,000 contacts: progress, an answering page, the console program's file",
  async (t) => {
    const dir = s.tempDir("large");
    const log = s.generateLog(1000000, 1, dir, "MILLION.LOG");
    const expected = s.consoleRun(log, "MILLION");
    assert.equal(expected.status, 0);
    const browser = await s.launch();
    try {
      const { tab } = await s.openPage(browser, { downloads: dir });
      const input = await tab.$("#kc-files");
      await input.uploadFile(log);
      const start = Date.now();
      await tab.click("#kc-convert");
      const seen = new Set();
      let answered = false;
      await s.until("the end of the conversion", async () => {
        const state = await tab.evaluate(() => {
          const bar = document.querySelector("progress");
          return { value: bar.value, max: bar.max,
            converting: document.querySelector(".kc-converting") !== null };
        });
        if (state.converting) {
          seen.add(state.value);
          if (!answered) {
            // Typing while the worker converts: the page takes it.
            await tab.type("#kc-note", "x");
            answered = await tab.evaluate(() =>
              document.querySelector("#kc-note").value === "x" &&
              document.querySelector(".kc-converting") !== null);
          }
        }
        return !state.converting && await tab.$(".kc-finished");
      }, 300);
      const seconds = (Date.now() - start) / 1000;
      t.diagnostic(`1,000,000 contacts: page ${seconds.toFixed(2)} s, console program ` +
        `${expected.seconds.toFixed(2)} s`);
      assert.ok(seen.size >= 2, `progress values seen: ${[...seen].join(" ")}`);
      assert.ok(answered, "the page answered typing while it converted");
      const downloads = await tab.$$(".kc-download");
      await downloads[0].click();
      const file = await s.downloaded(dir, "MILLION.ADI");
      assert.equal(s.sha256(file), s.sha256(expected.adif));
    } finally {
      await browser.close();
    }
  });
