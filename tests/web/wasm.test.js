// The page's conversion under node, without a browser: the wasm and the worker's own call, on
// the sample and on names that DOS would refuse.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { before, test } = require("node:test");
const { kcConvert } = require("../../web/convert.js");
const s = require("./support.js");

const build = path.dirname(s.page());
const sample = fs.readFileSync(path.join(s.root, "examples/CONTEST.LOG"));
let wasm;

before(async () => {
  const createKestconv = require(path.join(build, "kestconv_web.js"));
  wasm = await createKestconv({ wasmBinary: fs.readFileSync(path.join(build, "kestconv_web.wasm")) });
});

test("the sample in both formats: the files of examples/", () => {
  for (const [adif3, example] of [[true, "CONTEST-ADIF3.ADI"], [false, "CONTEST.ADI"]]) {
    const result = kcConvert(wasm, sample, "contest", "Field Day 1996", adif3);
    assert.equal(result.status, 0);
    assert.equal(result.contacts, 30);
    assert.deepEqual(Buffer.from(result.adif), fs.readFileSync(path.join(s.root, "examples", example)));
  }
});

// A name is the file's own: its header line shows it, in the PC's characters (in ASCII in the
// ADIF 3 file), with a "<" made harmless as in the note; the transcript echoes it as typed.
test("any name goes into the header line, and only there", () => {
  const cases = [
    ["a name far longer than eight", "a name far longer than eight"],
    ["città.2024", "citt\x85.2024", "citta.2024"],
    ["x<eoh>y", "x(eoh>y"],
    ["dos\\path:*?", "dos\\path:*?"],
    ["日本", "??"],
  ];
  for (const adif3 of [true, false]) {
    const plain = Buffer.from(kcConvert(wasm, sample, "contest", "", adif3).adif).toString("latin1");
    for (const [name, shown, ascii = shown] of cases) {
      const result = kcConvert(wasm, sample, name, "", adif3);
      assert.equal(result.status, 0, name);
      const adif = Buffer.from(result.adif).toString("latin1");
      assert.equal(adif, plain.replace("LOG contest ", `LOG ${adif3 ? ascii : shown} `), name);
      assert.match(Buffer.from(result.transcript).toString("latin1"),
        new RegExp(`\\.LOG\\)\\? ${shown.replace(/[\\^$.*+?()[\]{}|]/g, "\\$&")}\r\n`), name);
    }
  }
});

test("a note that is not one item ends the run as a redirected one, with no file", () => {
  const result = kcConvert(wasm, sample, "contest", "a,b", true);
  assert.equal(result.status, 62);
  assert.equal(result.adifMade, false);
});

test("the page is one file of at most 400 KB that names nothing outside itself", () => {
  const page = fs.readFileSync(s.page(), "utf8");
  assert.ok(page.length <= 400 * 1024, `${page.length} bytes`);
  const references = [...page.matchAll(/\b(?:src|href)\s*=\s*"([^"]*)"/g)].map((m) => m[1]);
  assert.deepEqual(references.filter((r) => !r.startsWith("data:")), []);
  assert.match(page, /connect-src 'none'/);
});
