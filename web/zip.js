// A zip of stored (uncompressed) members, with the CRC-32 each member needs.
"use strict";
const kcCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function kcCrc32(bytes) {
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) crc = kcCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// members: [{name, bytes (Uint8Array), crc}]; date: the members' time. A Blob of the zip.
function kcZip(members, date) {
  const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
  const day = ((date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
  const encoder = new TextEncoder();
  const parts = [];
  const central = [];
  let offset = 0;
  // Names in UTF-8 (flag bit 11), stored, sizes known ahead.
  const header = (signature, size, name, member, extra) => {
    const view = new DataView(new ArrayBuffer(size));
    view.setUint32(0, signature, true);
    extra(view);
    return new Uint8Array(view.buffer);
  };
  const common = (view, at, name, member) => {
    view.setUint16(at, 20, true);
    view.setUint16(at + 2, 0x0800, true);
    view.setUint16(at + 4, 0, true);
    view.setUint16(at + 6, time, true);
    view.setUint16(at + 8, day, true);
    view.setUint32(at + 10, member.crc, true);
    view.setUint32(at + 14, member.bytes.length, true);
    view.setUint32(at + 18, member.bytes.length, true);
    view.setUint16(at + 22, name.length, true);
  };
  for (const member of members) {
    const name = encoder.encode(member.name);
    parts.push(header(0x04034b50, 30, name, member, (v) => common(v, 4, name, member)), name,
      member.bytes);
    central.push(header(0x02014b50, 46, name, member, (v) => {
      v.setUint16(4, 20, true);
      common(v, 6, name, member);
      v.setUint32(42, offset, true);
    }), name);
    offset += 30 + name.length + member.bytes.length;
  }
  const centralSize = central.reduce((sum, part) => sum + part.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, members.length, true);
  end.setUint16(10, members.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  return new Blob([...parts, ...central, new Uint8Array(end.buffer)], { type: "application/zip" });
}
if (typeof module === "object" && module.exports) module.exports = { kcCrc32, kcZip };
