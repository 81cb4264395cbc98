// What the page's tests share: Chromium, the page, the console program's own files to compare
// with, logs made to order, and waits that poll against a deadline.
"use strict";
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (tools/test-target web sets it)`);
  return value;
};
const page = () => env("KC_WEB_PAGE");
const program = () => env("KC_PROGRAM");
const generator = () => env("KC_GENERATE_LOG");
const work = () => env("KC_WEB_WORK");
const root = path.resolve(__dirname, "../..");

function tempDir(name) {
  fs.mkdirSync(work(), { recursive: true });
  return fs.mkdtempSync(path.join(work(), `${name}-`));
}

async function launch() {
  const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.KC_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "kc-chromium-")),
  });
}

// Polls until check gives something, or fails at the deadline.
async function until(what, check, seconds = 120) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`gave up waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// A page of the given URL (the page file itself by default), its downloads into `downloads`,
// every request it makes counted in `requests` (but the page's own document).
async function openPage(browser, { url, downloads } = {}) {
  const tab = await browser.newPage();
  const requests = [];
  await tab.setRequestInterception(true);
  const target = url || `file://${page()}`;
  tab.on("request", (request) => {
    if (request.url() === target && request.isNavigationRequest()) return request.continue();
    requests.push(request.url());
    return request.abort();
  });
  const errors = [];
  tab.on("pageerror", (e) => errors.push(String(e)));
  if (downloads) {
    const cdp = await tab.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  await tab.goto(target);
  return { tab, requests, errors };
}

// The results of the page's logs once every one has finished.
async function finished(tab, count, seconds) {
  await until(`${count} finished logs`, () =>
    tab.$$eval(".kc-finished, .kc-broken", (n) => n.length).then((n) => n >= count), seconds);
  return tab.$$eval(".kc-log", (sections) => sections.map((s) => ({
    name: s.querySelector("h3").textContent,
    state: s.className,
    status: s.querySelector(".kc-status").textContent,
    failure: s.querySelector(".kc-failure") ? s.querySelector(".kc-failure").textContent : "",
    download: s.querySelector(".kc-download") ? s.querySelector(".kc-download").textContent : "",
    aside: [...s.querySelectorAll(".kc-aside li")].map((item) => item.textContent),
  })));
}

async function convert(tab, files, { adif3 = true, note = "" } = {}) {
  await tab.click(adif3 ? "#kc-adif3" : "#kc-original");
  if (note) await tab.type("#kc-note", note);
  const input = await tab.$("#kc-files");
  await input.uploadFile(...files);
  await tab.click("#kc-convert");
}

// The file that a download put in `dir`, once it is whole.
async function downloaded(dir, name) {
  const file = path.join(dir, name);
  await until(`the download of ${name}`, () =>
    fs.existsSync(file) && !fs.readdirSync(dir).some((f) => f.endsWith(".crdownload")));
  return fs.readFileSync(file);
}

async function clickDownload(tab, index) {
  const buttons = await tab.$$(".kc-download");
  await buttons[index].click();
}

// The console program's run on a copy of the log as NAME.LOG: its exit status, its ADIF file
// (or null), the causes of its summary of what was set aside, and its wall time in seconds.
function consoleRun(log, name, { adif3 = true, note = "" } = {}) {
  const dir = tempDir("console");
  fs.copyFileSync(log, path.join(dir, `${name}.LOG`));
  const args = ["-w", program(), ...(adif3 ? ["--adif3"] : [])];
  const start = process.hrtime.bigint();
  const run = spawnSync("setsid", args, { cwd: dir, input: `${name}\r\n${note}\r\n`,
    maxBuffer: 1 << 30 });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const adif = path.join(dir, `${name}.ADI`);
  const aside = String(run.stderr).split("\n").filter((line) => line.startsWith("  "))
    .map((line) => line.trim());
  return { status: run.status, adif: fs.existsSync(adif) ? fs.readFileSync(adif) : null,
    aside, seconds, file: adif };
}

function generateLog(records, seed, dir, name) {
  const file = path.join(dir, name);
  const run = spawnSync(generator(), [String(records), file, String(seed)]);
  assert.equal(run.status, 0, String(run.stderr));
  return file;
}

// One 64-byte KESTREL record from its fields, each padded with blanks to its width.
const kWidths = [8, 4, 3, 3, 10, 6, 6, 6, 12, 1, 1, 4];
function record(fields) {
  const values = [fields.date ?? "22/06/96", fields.time ?? "1402", fields.band ?? "14",
    fields.mode ?? "CW", fields.call ?? "Q1ABC", fields.sent ?? "599", fields.rcvd ?? "579",
    fields.locator ?? "JN45OL", fields.comment ?? "", "S", "R", ""];
  return Buffer.concat(values.map((v, i) => Buffer.from(v.padEnd(kWidths[i]).slice(0, kWidths[i]),
    "latin1")));
}

function sha256(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex");
}

// The members of a zip of stored files: {name: bytes}.
function unzip(bytes) {
  const members = {};
  let at = 0;
  while (bytes.readUInt32LE(at) === 0x04034b50) {
    const size = bytes.readUInt32LE(at + 18);
    const nameLength = bytes.readUInt16LE(at + 26);
    const extra = bytes.readUInt16LE(at + 28);
    assert.equal(bytes.readUInt16LE(at + 8), 0, "stored");
    const name = bytes.subarray(at + 30, at + 30 + nameLength).toString("utf8");
    const start = at + 30 + nameLength + extra;
    members[name] = bytes.subarray(start, start + size);
    assert.equal(bytes.readUInt32LE(at + 14), crc32(members[name]), `${name}'s CRC-32`);
    at = start + size;
  }
  return members;
}

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const b of bytes) {
    crc ^= b;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

// A static server of one directory on 127.0.0.1, counting what it is asked.
async function serve(dir) {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    const file = path.join(dir, path.normalize(decodeURIComponent(request.url.split("?")[0])));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
    response.end(fs.readFileSync(file));
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return { server, asked, url: `http://127.0.0.1:${server.address().port}` };
}

module.exports = { root, page, tempDir, launch, until, openPage, finished, convert, downloaded,
  clickDownload, consoleRun, generateLog, record, sha256, unzip, serve };
