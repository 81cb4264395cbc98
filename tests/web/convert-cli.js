// The wasm's conversion under node, as the page's worker does it:
//   node convert-cli.js BUILD_DIR LOG NAME OUTPUT [--adif3] [NOTE]
// writes the ADIF file to OUTPUT and prints the exit status, the contacts and the transcript.
"use strict";
const fs = require("fs");
const path = require("path");
const { kcConvert } = require("../../web/convert.js");

async function main() {
  const [build, log, name, output, format, note = ""] = process.argv.slice(2);
  const createKestconv = require(path.resolve(build, "kestconv_web.js"));
  const stderr = [];
  const module = await createKestconv({
    wasmBinary: fs.readFileSync(path.join(build, "kestconv_web.wasm")),
    onPlainOutput: (stream, bytes) => stderr.push(Buffer.from(bytes)),
  });
  const result = kcConvert(module, fs.readFileSync(log), name, note, format === "--adif3");
  if (result.adifMade) fs.writeFileSync(output, result.adif);
  process.stdout.write(`${result.status} ${result.contacts}\n`);
  process.stdout.write(Buffer.from(result.transcript));
}
main();
