// One log through the wasm: the page's worker and the tests under node call this.
// module: the made wasm module; bytes: the log (Uint8Array), copied into the wasm at once.
"use strict";
function kcConvert(module, bytes, name, note, adif3) {
  const run = module._kc_web_new(bytes.length);
  module.HEAPU8.set(bytes, module._kc_web_log(run));
  const status = module.ccall("kc_web_convert", "number",
    ["number", "string", "string", "number"], [run, name, note, adif3 ? 1 : 0]);
  // The heap may have grown during the run: its view is taken again.
  const heap = module.HEAPU8;
  const slice = (at, size) => heap.slice(at, at + size);
  const result = {
    status,
    adifMade: module._kc_web_adif_made(run) === 1,
    adif: slice(module._kc_web_adif(run), module._kc_web_adif_size(run)),
    contacts: module._kc_web_contacts(run),
    transcript: slice(module._kc_web_transcript(run), module._kc_web_transcript_size(run)),
  };
  module._kc_web_free(run);
  return result;
}
if (typeof module === "object" && module.exports) module.exports = { kcConvert };
