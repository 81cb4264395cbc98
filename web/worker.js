// The page's worker: one log converted in the wasm, its progress told as it goes.
"use strict";
self.onmessage = async (event) => {
  const { wasm, bytes, name, note, adif3 } = event.data;
  try {
    const stderr = [];
    const module = await createKestconv({
      wasmBinary: wasm,
      onProgress: (record, count) => self.postMessage({ progress: [record, count] }),
      onPlainOutput: (stream, data) => stream === 2 && stderr.push(...data),
    });
    const result = kcConvert(module, new Uint8Array(bytes), name, note, adif3);
    result.crc = kcCrc32(result.adif);
    result.stderr = new Uint8Array(stderr);
    self.postMessage({ done: result }, [result.adif.buffer, result.transcript.buffer]);
  } catch (e) {
    self.postMessage({ broken: String(e) });
  }
};
