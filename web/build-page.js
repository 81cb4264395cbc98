// Puts the page together as one HTML file: its markup, style and script, and the worker with
// the wasm's loader, with the wasm itself as base64.
//   node web/build-page.js BUILD_DIR OUTPUT
"use strict";
const fs = require("fs");
const path = require("path");

const [build, output] = process.argv.slice(2);
const web = __dirname;
const read = (file) => fs.readFileSync(file, "utf8");
const part = (name) => read(path.join(web, name));
const pieces = {
  "/*STYLE*/": part("page.css"),
  "/*WASM*/": fs.readFileSync(path.join(build, "kestconv_web.wasm")).toString("base64"),
  "/*WORKER*/": [read(path.join(build, "kestconv_web.js")), part("convert.js"), part("zip.js"),
    part("worker.js")].join("\n"),
  "/*SCRIPT*/": [part("words.js"), part("zip.js"), part("adif_table.js"), part("page.js")].join("\n"),
};
let page = part("page.html");
for (const [marker, text] of Object.entries(pieces)) {
  // Inside a script element, only its own end tag would end it.
  if (/<\/script/i.test(text)) throw new Error(`${marker} holds a script end tag`);
  page = page.replace(marker, () => text);
}
fs.writeFileSync(output, page);
