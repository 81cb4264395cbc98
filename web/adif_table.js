// The first contacts of an ADIF file as rows to look at, and the PC's characters as text.
"use strict";
const kcCp437High =
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌" +
  "█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

function kcText(bytes) {
  let text = "";
  for (const b of bytes) text += b < 128 ? String.fromCharCode(b) : kcCp437High[b - 128];
  return text;
}

const kcColumns = ["call", "qso_date", "time_on", "band", "mode", "rst_sent", "rst_rcvd",
  "gridsquare", "comment", "notes"];

// The fields of up to `most` contacts after the header: [{call: "...", ...}].
function kcFirstContacts(adif, most) {
  const rows = [];
  const lt = 60, gt = 62, colon = 58;
  let at = kcFind(adif, "<eoh>", 0);
  if (at < 0) return rows;
  at += 5;
  let row = {};
  while (rows.length < most && at < adif.length) {
    const open = adif.indexOf(lt, at);
    if (open < 0) break;
    const close = adif.indexOf(gt, open);
    if (close < 0) break;
    const tag = kcText(adif.subarray(open + 1, close)).toLowerCase();
    at = close + 1;
    if (tag === "eor") {
      rows.push(row);
      row = {};
      continue;
    }
    const sep = tag.indexOf(":");
    if (sep < 0) continue;
    const length = parseInt(tag.slice(sep + 1), 10) || 0;
    row[tag.slice(0, sep)] = kcText(adif.subarray(at, at + length));
    at += length;
  }
  return rows;
}

function kcFind(bytes, text, from) {
  const first = text.charCodeAt(0);
  for (let i = bytes.indexOf(first, from); i >= 0; i = bytes.indexOf(first, i + 1)) {
    let j = 1;
    while (j < text.length && bytes[i + j] === text.charCodeAt(j)) j++;
    if (j === text.length) return i;
  }
  return -1;
}
if (typeof module === "object" && module.exports) {
  module.exports = { kcText, kcFirstContacts, kcColumns };
}
