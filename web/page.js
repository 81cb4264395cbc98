// The page: logs chosen or dropped, each converted in a worker of its own, the results shown.
"use strict";
(() => {
  const $ = (id) => document.getElementById(id);
  const wasm = Uint8Array.from(atob($("kc-wasm").textContent.trim()), (c) => c.charCodeAt(0));
  const workerUrl = URL.createObjectURL(new Blob([$("kc-worker").textContent],
    { type: "text/javascript" }));
  const parallel = Math.max(1, Math.min(4, navigator.hardwareConcurrency || 2));
  const shownContacts = 20;
  const logs = [];
  let lang = (navigator.language || "en").toLowerCase().startsWith("it") ? "it" : "en";
  let running = 0;

  const words = () => kcWords[lang];
  const el = (tag, props, ...children) => {
    const node = document.createElement(tag);
    Object.assign(node, props);
    for (const child of children) node.append(child);
    return node;
  };

  // The name of a log is its file's name without .LOG, as the file has it.
  const baseName = (file) => file.name.replace(/\.log$/i, "");

  function addFiles(files) {
    for (const file of files) {
      logs.push({ file, name: baseName(file), state: "waiting", record: 0, count: 0 });
    }
    render();
  }

  function convertWaiting() {
    const note = $("kc-note").value;
    const adif3 = $("kc-adif3").checked;
    for (const log of logs) {
      if (log.state === "waiting") Object.assign(log, { state: "queued", note, adif3 });
    }
    startNext();
    render();
  }

  function startNext() {
    while (running < parallel) {
      const log = logs.find((l) => l.state === "queued");
      if (!log) return;
      running++;
      log.state = "converting";
      log.count = Math.floor(log.file.size / 64);
      log.file.arrayBuffer().then((bytes) => {
        const worker = new Worker(workerUrl);
        worker.onmessage = ({ data }) => {
          if (data.progress) {
            [log.record, log.count] = data.progress;
            showProgress(log);
            return;
          }
          worker.terminate();
          running--;
          if (data.done) Object.assign(log, { state: "finished", result: data.done });
          else Object.assign(log, { state: "broken", error: data.broken });
          render();
          startNext();
        };
        worker.postMessage({ wasm, bytes, name: log.name, note: log.note, adif3: log.adif3 },
          [bytes]);
      });
    }
  }

  // The bar moves with every step; the words, which a screen reader reads out, every tenth.
  function showProgress(log) {
    if (!log.bar) return;
    log.bar.max = Math.max(1, log.count);
    log.bar.value = log.record;
    const tenth = Math.floor((10 * log.record) / log.bar.max);
    if (tenth === log.toldTenth && log.status.textContent) return;
    log.toldTenth = tenth;
    log.status.textContent = words().converting(log.record, log.count);
  }

  function adiName(log) {
    return `${log.name}.ADI`;
  }

  function download(blob, name) {
    const a = el("a", { href: URL.createObjectURL(blob), download: name });
    document.body.append(a);
    a.click();
    a.remove();
  }

  // The failure report: the last line the program wrote.
  function reportLine(transcript) {
    const lines = kcText(transcript.subarray(Math.max(0, transcript.length - 512)))
      .split("\r\n").filter((l) => l.trim() !== "");
    return lines.length ? lines[lines.length - 1] : "";
  }

  function failureView(log) {
    const w = words();
    const status = log.result.status;
    const known = kcFailures[status];
    return el("dl", { className: "kc-failure" },
      el("dt", { textContent: w.message }),
      el("dd", { textContent: `${reportLine(log.result.transcript)} (${status})`, lang: "it" }),
      el("dt", { textContent: w.meaning }),
      el("dd", { textContent: known ? known[0] : w.unknownFailure, lang: "en" }),
      el("dt", { textContent: w.todo }),
      el("dd", { textContent: known ? known[lang === "it" ? 2 : 1] : "" }));
  }

  // The program's own summary of what it set aside, the cause lines it writes to standard error
  // under its heading ("  unknown band code 70: 12"); a program that writes none shows none.
  function setAsideView(result) {
    const lines = kcText(result.stderr).split(/\r?\n/).filter((l) => /^\s+\S.*: \d+$/.test(l))
      .map((l) => l.trim());
    if (!lines.length) return "";
    const list = el("ul", {});
    for (const line of lines) list.append(el("li", { textContent: line }));
    return el("section", { className: "kc-aside" }, el("h4", { textContent: words().setAside }),
      list);
  }

  function tableView(adif) {
    const w = words();
    const rows = kcFirstContacts(adif, shownContacts);
    const head = el("tr", {});
    for (const c of w.columns) head.append(el("th", { scope: "col", textContent: c }));
    const body = el("tbody", {});
    for (const row of rows) {
      const tr = el("tr", {});
      for (const c of kcColumns) tr.append(el("td", { textContent: row[c] || "" }));
      body.append(tr);
    }
    return el("table", {}, el("caption", { textContent: w.firstContacts(rows.length) }),
      el("thead", {}, head), body);
  }

  function logView(log) {
    const w = words();
    const section = el("section", { className: `kc-log kc-${log.state}` },
      el("h3", { textContent: log.file.name }));
    log.bar = el("progress", { max: Math.max(1, log.count), value: log.record });
    log.bar.setAttribute("aria-label", w.progress(log.file.name));
    log.status = el("p", { className: "kc-status", textContent: w.waiting });
    log.toldTenth = -1;
    log.status.setAttribute("role", "status");
    section.append(log.bar, log.status);
    if (log.state === "converting") showProgress(log);
    if (log.state === "broken") log.status.textContent = log.error;
    if (log.state !== "finished") return section;
    const result = log.result;
    const ok = result.status === 0;
    log.bar.value = log.bar.max;
    log.status.textContent = ok ? w.done(result.contacts) : w.failed(result.contacts);
    if (!ok) section.append(failureView(log));
    if (log.adif3) section.append(setAsideView(result));
    if (result.adifMade) {
      section.append(tableView(result.adif));
      const button = el("button", { type: "button", className: "kc-download",
        textContent: (ok ? w.download : w.downloadPartial)(adiName(log)) });
      button.onclick = () => download(new Blob([result.adif]), adiName(log));
      section.append(button);
    } else {
      section.append(el("p", { textContent: w.noFile }));
    }
    const transcript = kcText(result.transcript.subarray(Math.max(0, result.transcript.length - 2048)));
    section.append(el("details", {}, el("summary", { textContent: w.transcript }),
      el("pre", { textContent: transcript })));
    return section;
  }

  function render() {
    const w = words();
    document.documentElement.lang = lang;
    for (const node of document.querySelectorAll("[data-word]")) {
      node.textContent = w[node.dataset.word];
    }
    $("kc-language").setAttribute("aria-label", w.languageLabel);
    const list = $("kc-results");
    list.replaceChildren(...logs.map(logView));
    const finished = logs.filter((l) => l.state === "finished" && l.result.adifMade);
    $("kc-zip").hidden = finished.length < 2;
    $("kc-convert").disabled = !logs.some((l) => l.state === "waiting");
  }

  function zipAll() {
    const members = logs.filter((l) => l.state === "finished" && l.result.adifMade)
      .map((l) => ({ name: adiName(l), bytes: l.result.adif, crc: l.result.crc }));
    download(kcZip(members, new Date()), "KESTCONV.zip");
  }

  // A dropped folder is read entry by entry, its logs taken from every level.
  async function droppedFiles(items) {
    const files = [];
    const walk = async (entry) => {
      if (entry.isFile) {
        files.push(await new Promise((ok, fail) => entry.file(ok, fail)));
      } else if (entry.isDirectory) {
        const reader = entry.createReader();
        for (;;) {
          const batch = await new Promise((ok, fail) => reader.readEntries(ok, fail));
          if (!batch.length) break;
          for (const child of batch) await walk(child);
        }
      }
    };
    const entries = [...items].map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry()).filter(Boolean);
    for (const entry of entries) await walk(entry);
    return files;
  }

  const isLog = (file) => /\.log$/i.test(file.name);
  $("kc-files").onchange = (e) => { addFiles([...e.target.files]); e.target.value = ""; };
  $("kc-folder").onchange = (e) => {
    addFiles([...e.target.files].filter(isLog));
    e.target.value = "";
  };
  const zone = $("kc-drop");
  zone.ondragover = (e) => { e.preventDefault(); zone.classList.add("kc-over"); };
  zone.ondragleave = () => zone.classList.remove("kc-over");
  zone.ondrop = async (e) => {
    e.preventDefault();
    zone.classList.remove("kc-over");
    const files = await droppedFiles(e.dataTransfer.items);
    addFiles(files.length ? files.filter((f) => isLog(f) || files.length === 1)
      : [...e.dataTransfer.files]);
  };
  $("kc-convert").onclick = convertWaiting;
  $("kc-zip").onclick = zipAll;
  $("kc-language").onclick = () => { lang = lang === "it" ? "en" : "it"; render(); };
  render();
})();
