#!/usr/bin/env node
// Reads an ADI file with tcadif and validates its header and every contact with tcadif's own
// Header and QSO classes, one line each: "accepted", or "refused" with tcadif's message.
// Unlike ADIF.parse, which stops at the first contact it refuses, every contact is tried.
'use strict';

const fs = require('fs');
const path = require('path');
const { Field, Header, QSO } = require(path.join(__dirname, 'node_modules', 'tcadif'));

function verdict(make, block) {
  try {
    make(block);
    return 'accepted';
  } catch (err) {
    const where = err.field !== undefined ? ` (${err.field}: ${JSON.stringify(err.value)})` : '';
    return `refused: ${err.message}${where}`;
  }
}

let text = fs.readFileSync(process.argv[2], 'latin1');
let fields = [];
for (let field = Field.parse(text); field !== null; field = Field.parse(text)) {
  text = text.slice(field.bytesConsumed);
  if (field.fieldName === 'EOH') {
    console.log(`header ${verdict((b) => new Header(b), Object.fromEntries(fields))}`);
    fields = [];
  } else if (field.fieldName === 'EOR') {
    console.log(`contact ${verdict((b) => new QSO(b), Object.fromEntries(fields))}`);
    fields = [];
  } else {
    fields.push(field.toEntry());
  }
}
