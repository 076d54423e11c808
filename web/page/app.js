// The page: an input data file and a sounding as a form, written and read by
// the engine's own writer and reader, analysed by the engine in a Web Worker,
// and its results as tables, the command's picture page and the report.
//
// Texts are bytes: a file is read as bytes and handed to the engine as a
// string of one character per byte; what the engine gives back is bytes in
// the same way and is saved as those bytes. Only what a person reads or types
// goes through a text encoding: UTF-8, or Latin-1 for a file whose bytes are
// not UTF-8 (the input's encoding, shown under the titles).
'use strict';

/* global FIELD_GROUPS, SOIL_COLUMNS, SECTION_COLUMNS, TZ_COLUMNS, CPT_COLUMNS, UNITS, LIMITS,
   METHOD_NAMES, ZIRPO_ENGINE_SOURCE, ZIRPO_TEMPLATES, unpackOutcome */

// ---------------------------------------------------------------- bytes

const Bytes = {
  // A string of one character per byte from bytes.
  fromArray(array) {
    let text = '';
    for (let at = 0; at < array.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, array.subarray(at, at + 0x8000));
    }
    return text;
  },
  toArray(text) {
    const array = new Uint8Array(text.length);
    for (let k = 0; k < text.length; ++k) array[k] = text.charCodeAt(k) & 0xff;
    return array;
  },
  isAscii(text) {
    return !/[^\x00-\x7f]/.test(text);
  },
  isUtf8(text) {
    try {
      new TextDecoder('utf-8', {fatal: true}).decode(Bytes.toArray(text));
      return true;
    } catch (error) {
      return false;
    }
  },
  // Bytes as a person reads them.
  decode(text, encoding) {
    if (encoding === 'latin1' || Bytes.isAscii(text)) return text;
    return new TextDecoder('utf-8').decode(Bytes.toArray(text));
  },
  // What a person typed as bytes; throws naming a character Latin-1 lacks.
  encode(text, encoding) {
    if (encoding === 'latin1') {
      const beyond = text.match(/[^\x00-\xff]/u);
      if (beyond) throw new Error(`"${beyond[0]}" cannot be written in Latin-1 (choose UTF-8 as the text encoding)`);
      return text;
    }
    return Bytes.fromArray(new TextEncoder().encode(text));
  },
  // The encoding a person reads a file's bytes in.
  encodingOf(text, otherwise) {
    if (Bytes.isAscii(text)) return otherwise;
    return Bytes.isUtf8(text) ? 'utf-8' : 'latin1';
  },
};

// ---------------------------------------------------------------- the engine

// One worker holding the module; calls answer in order as promises.
class Engine {
  constructor(source) {
    this.url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    this.start();
  }
  start() {
    this.worker = new Worker(this.url);
    this.waiting = new Map();
    this.nextId = 1;
    this.worker.onmessage = (event) => {
      const {id, result, error} = event.data;
      const pending = this.waiting.get(id);
      if (!pending) return;
      this.waiting.delete(id);
      if (error !== undefined) pending.reject(new Error(error)); else pending.resolve(result);
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      const failure = new Error(`the engine stopped: ${event.message || 'unknown error'}`);
      for (const pending of this.waiting.values()) pending.reject(failure);
      this.waiting.clear();
    };
  }
  call(name, ...args) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject});
      this.worker.postMessage({id, call: name, args});
    });
  }
  get busy() {
    return this.waiting.size > 0;
  }
  // Ends what runs now (its promises are rejected) and starts afresh.
  restart() {
    this.worker.terminate();
    const stopped = new Error('stopped');
    stopped.stopped = true;
    for (const pending of this.waiting.values()) pending.reject(stopped);
    this.start();
  }
}

// ---------------------------------------------------------------- helpers

const $ = (id) => document.getElementById(id);

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) {
    if (value === undefined || value === null || value === false) continue;
    if (key === 'class') node.className = value;
    else if (key === 'text') node.textContent = value;
    else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
    else node.setAttribute(key, value === true ? '' : value);
  }
  for (const child of children.flat()) {
    if (child === null || child === undefined || child === false) continue;
    node.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
  return node;
}

function debounce(action, wait) {
  let timer = null;
  const run = (...args) => {
    clearTimeout(timer);
    timer = setTimeout(() => action(...args), wait);
  };
  run.cancel = () => clearTimeout(timer);
  return run;
}

// A value as the form shows it: the shortest text that reads back to it.
function numberText(value) {
  return Object.is(value, -0) ? '-0' : String(value);
}

// A result value for people: fixed decimals, or what it is when it is no number.
function shown(value, decimals = 1) {
  if (typeof value !== 'number') return '';
  if (!Number.isFinite(value)) return 'not a number';
  return value.toFixed(decimals);
}

const INTEGER = /^[+-]?\d+$/;
const REAL = /^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?$/;

// What a typed value is: {value} or {reason}.
function parseValue(text, type) {
  const typed = text.trim();
  if (typed === '') return {reason: 'A value is needed here (0 where none is given).'};
  if (type === 'int') {
    if (INTEGER.test(typed)) {
      const value = Number(typed);
      if (value > 2147483647 || value < -2147483648) return {reason: `${typed} is too large for an integer.`};
      return {value};
    }
    if (REAL.test(typed)) {
      return {reason: `"${typed}" is not an integer: an integer is written without a decimal point or exponent (e.g. 2).`};
    }
    return {reason: `"${typed}" is not an integer (a whole number such as 2).`};
  }
  if (!REAL.test(typed)) {
    const comma = /^[+-]?\d*,\d+$/.test(typed) ? ' Write a decimal point, not a comma.' : '';
    return {reason: `"${typed}" is not a real number (such as 30, 0.5, 2.9E+07).${comma}`};
  }
  const value = Number(typed.replace(/[dD]/, 'e'));
  if (!Number.isFinite(value)) return {reason: `${typed} is too large for a real number.`};
  return {value};
}

function unitOf(unit, system) {
  if (!unit) return '';
  return UNITS[unit][system === 2 ? 1 : 0];
}

function baseName(name) {
  return name.replace(/\.[^.]*$/, '') || 'pile';
}

function download(name, text, type = 'application/octet-stream') {
  const url = URL.createObjectURL(new Blob([Bytes.toArray(text)], {type}));
  const link = element('a', {href: url, download: name});
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function readFileBytes(file) {
  return file.arrayBuffer().then((buffer) => Bytes.fromArray(new Uint8Array(buffer)));
}

// ---------------------------------------------------------------- state

const state = {
  input: null,        // InputData as the engine reads it (titles as bytes)
  cpt: {leadingValue: 0, pointCount: 0, points: []},
  encoding: 'utf-8',  // how the titles and the text view are read and typed
  names: {input: 'pile.inp', cpt: 'pile.cpt'},
  inputText: '',      // the engine writer's text of state.input
  cptText: '',
  textUnreadable: '', // the text view's reader message while it cannot be read
  generation: 0,      // counts the changes of the input and the sounding
  outcome: null,
  outcomeGeneration: -1,
};

// Marked fields: key -> {reason, text, input}; keys by object and property.
const marks = new Map();
const objectIds = new WeakMap();
let nextObjectId = 1;
function keyOf(object, property) {
  if (!objectIds.has(object)) objectIds.set(object, nextObjectId++);
  return `${objectIds.get(object)}:${property}`;
}

function system() {
  return state.input && state.input.unitSystem === 2 ? 2 : 1;
}

// ---------------------------------------------------------------- help panel

// What the focused field means: in the panel beside the form, and above a
// table for its cells (the wide tables lie below the panel).
function showHelp(def, unitText) {
  $('help-title').textContent = def.label;
  const parts = [def.record.startsWith('page') ? 'Page setting' : `Record ${def.record}`];
  if (def.type === 'int') parts.push('integer');
  else if (def.type === 'real') parts.push('real number');
  else if (def.type === 'text') parts.push('text, 72 characters at most');
  if (unitText) parts.push(`unit: ${unitText}`);
  $('help-record').textContent = parts.join(' · ');
  // The record is named on the line above.
  const stripped = def.help.replace(/^Records? [^:]*: /, '');
  const help = stripped.charAt(0).toUpperCase() + stripped.slice(1);
  $('help-text').textContent = help;
  const box = document.activeElement && document.activeElement.closest('.table-box');
  const line = box && box.querySelector('.table-help');
  if (line) {
    line.replaceChildren(element('strong', {}, `${def.label}`), ` (${parts.join(' · ')}): ${help}`);
  }
}

// ---------------------------------------------------------------- form fields

let fieldCounter = 0;
const fieldId = () => `field-${++fieldCounter}`;

function objectAt(path) {
  return path === '' ? state.input : state.input[path];
}

// Marks (or clears the mark of) a field's input with the reason.
function setMark(input, key, reason, typed) {
  const message = $(input.getAttribute('data-message'));
  if (reason) {
    marks.set(key, {reason, text: typed, input});
    input.setAttribute('aria-invalid', 'true');
    if (message) message.textContent = reason;
  } else {
    marks.delete(key);
    input.removeAttribute('aria-invalid');
    if (message) message.textContent = '';
  }
}

// An input for a number of an object's property; `onValue` after a valid edit.
function numberInput(object, property, def, options = {}) {
  const key = keyOf(object, property);
  const mark = marks.get(key);
  const id = options.id || fieldId();
  const input = element('input', {
    type: 'text', id, class: `number ${def.type}`, inputmode: 'decimal', spellcheck: 'false',
    'data-key': key, 'data-field': def.name, 'aria-label': options.ariaLabel,
    'aria-describedby': options.describedBy,
  });
  input.value = mark ? mark.text : numberText(object[property]);
  if (mark) {
    input.setAttribute('aria-invalid', 'true');
    mark.input = input;
  }
  input.title = def.help;
  input.addEventListener('focus', () => showHelp(def, options.unitText ? options.unitText() : unitOf(def.unit, system())));
  input.addEventListener('input', () => {
    const parsed = parseValue(input.value, def.type);
    if (parsed.reason) {
      setMark(input, key, parsed.reason, input.value);
    } else {
      setMark(input, key, null);
      object[property] = parsed.value;
      if (options.onValue) options.onValue(parsed.value);
    }
    changed();
  });
  return input;
}

function choiceSelect(object, property, def, options = {}) {
  const id = options.id || fieldId();
  const select = element('select', {id, 'data-field': def.name, 'aria-label': options.ariaLabel, 'aria-describedby': options.describedBy});
  const value = object[property];
  const known = def.choices.some(([v]) => v === value);
  for (const [v, label] of def.choices) select.append(element('option', {value: String(v), text: label}));
  if (!known) select.append(element('option', {value: numberText(value), text: `${numberText(value)} (a value outside the list, kept as read)`}));
  select.value = numberText(value);
  select.title = def.help;
  select.addEventListener('focus', () => showHelp(def, unitOf(def.unit, system())));
  select.addEventListener('change', () => {
    object[property] = Number(select.value);
    if (options.onValue) options.onValue(object[property]);
    changed();
  });
  return select;
}

// One field of a group, with its label, unit and message line.
function fieldRow(def) {
  if (def.type === 'switches') return methodSwitches(objectAt(def.path), def);
  const object = objectAt(def.path);
  const id = fieldId();
  const messageId = `${id}-message`;
  const label = element('label', {for: id}, def.label);
  const unit = def.unit ? element('span', {class: 'unit', 'data-unit': def.unit}, unitOf(def.unit, system())) : null;
  const record = element('span', {class: 'record'}, `record ${def.record}`);
  let control;
  if (def.type === 'text') {
    control = titleInput(object, def, id, messageId);
  } else if (def.type === 'switches') {
    return methodSwitches(object, def);
  } else if (def.choices) {
    const onValue = def.name === 'unitSystem' ? () => refreshUnits() : def.name === 'tzCurveSwitch' ? () => renderGroup('tz') : null;
    control = choiceSelect(object, def.name, def, {id, describedBy: messageId, onValue});
  } else {
    control = numberInput(object, def.name, def, {id, describedBy: messageId, onValue: () => updateHints()});
    control.setAttribute('data-message', messageId);
  }
  return element('div', {class: `field field-${def.type}${def.wide ? ' field-wide' : ''}`, 'data-name': def.name},
    element('div', {class: 'field-label'}, label, record),
    element('div', {class: 'field-control'}, control, unit),
    element('p', {class: 'field-message', id: messageId, 'aria-live': 'polite'}));
}

function titleInput(object, def, id, messageId) {
  const key = keyOf(object, def.name);
  const mark = marks.get(key);
  const input = element('input', {type: 'text', id, class: 'title', 'data-key': key, 'data-field': def.name,
    'aria-describedby': messageId, 'data-message': messageId});
  input.value = mark ? mark.text : Bytes.decode(object[def.name].replace(/ +$/, ''), state.encoding);
  if (mark) {
    input.setAttribute('aria-invalid', 'true');
    mark.input = input;
  }
  input.addEventListener('focus', () => showHelp(def, ''));
  input.addEventListener('input', () => {
    let bytes;
    try {
      bytes = Bytes.encode(input.value, state.encoding);
    } catch (error) {
      setMark(input, key, error.message, input.value);
      changed();
      return;
    }
    if (bytes.length > 72) {
      setMark(input, key, `${bytes.length} characters (bytes): the record holds 72; shorten it (the rest would be cut).`, input.value);
    } else {
      setMark(input, key, null);
      object[def.name] = bytes;
    }
    changed();
  });
  return input;
}

function methodSwitches(object, def) {
  const boxes = METHOD_NAMES.map((name, k) => {
    const id = fieldId();
    const value = object.methodSwitches[k];
    const box = element('input', {type: 'checkbox', id, 'data-field': `methodSwitch${k + 1}`});
    box.checked = value === 1;
    box.title = def.help;
    box.addEventListener('focus', () => showHelp({...def, label: `Method switch ${k + 1}: ${name}`}, ''));
    box.addEventListener('change', () => {
      object.methodSwitches[k] = box.checked ? 1 : 0;
      changed();
    });
    const other = value !== 0 && value !== 1 ? element('span', {class: 'unit'}, ` (read as ${value}: not printed)`) : null;
    return element('label', {class: 'check', for: id}, box, ` ${k + 1} ${name}`, other);
  });
  return element('fieldset', {class: 'field field-switches', 'data-name': 'methodSwitches'},
    element('legend', {}, def.label, ' ', element('span', {class: 'record'}, `record ${def.record}`)),
    element('div', {class: 'switches'}, boxes),
    element('p', {class: 'field-message', 'aria-live': 'polite'}));
}

// ---------------------------------------------------------------- tables

// An editable table of rows (objects) with the columns' fields; rows are
// added, removed and moved. `what` names a row ("soil record").
function editableTable(config) {
  const {rows, columns, what, limit, newRow, onStructure, caption, rowClass} = config;
  const titleId = fieldId();
  const table = element('table', {class: `edit-table ${config.className || ''}`, 'aria-labelledby': titleId});
  const head = element('thead');
  if (config.headGroups) head.append(element('tr', {}, config.headGroups.map(([text, span]) => element('th', {colspan: span, scope: 'colgroup'}, text))));
  head.append(element('tr', {},
    element('th', {scope: 'col', class: 'row-number'}, '#'),
    columns.map((column, k) => element('th', {scope: 'col', title: column.help, class: k === 0 ? 'first-column' : null},
      element('span', {class: 'col-name'}, column.short),
      element('span', {class: 'unit', 'data-unit': column.unit || ''}, columnUnit(column)))),
    element('th', {scope: 'col'}, element('span', {class: 'visually-hidden'}, 'Row actions'))));
  table.append(head);
  const body = element('tbody');
  rows.forEach((row, k) => {
    const n = k + 1;
    const tr = element('tr', {'data-row': n, class: rowClass ? rowClass(row) : ''});
    tr.append(element('th', {scope: 'row', class: 'row-number'}, String(n)));
    let first = true;
    for (const column of columns) {
      const name = `${what} ${n}, ${column.label}`;
      let control;
      if (column.choices) {
        control = choiceSelect(row, column.name, column, {ariaLabel: name, onValue: () => { onStructure(); }});
      } else {
        const messageId = fieldId();
        control = numberInput(row, column.name, column, {ariaLabel: name, unitText: () => columnUnit(column), describedBy: messageId});
        control.setAttribute('data-message', messageId);
        control.setAttribute('data-column', column.name);
        const mark = marks.get(control.getAttribute('data-key'));
        tr.append(element('td', {class: first ? 'first-column' : null}, control, element('span', {class: 'cell-message', id: messageId}, mark ? mark.reason : '')));
        first = false;
        continue;
      }
      control.setAttribute('data-column', column.name);
      tr.append(element('td', {}, control));
    }
    const move = (to, action) => {
      rows.splice(k, 1);
      rows.splice(to, 0, row);
      onStructure(() => focusRowButton(table, to + 1, action));
    };
    tr.append(element('td', {class: 'row-actions'},
      element('button', {type: 'button', class: 'small', 'aria-label': `Insert a copy of ${what} ${n} below it`, title: 'Insert a copy below',
        disabled: rows.length >= limit, onclick: () => { rows.splice(k + 1, 0, newRow(row)); onStructure(() => focusRowCell(table, k + 2)); }}, '+ copy'),
      element('button', {type: 'button', class: 'small', 'aria-label': `Move ${what} ${n} up`, title: 'Move up', 'data-action': 'up',
        disabled: k === 0, onclick: () => move(k - 1, 'up')}, '↑'),
      element('button', {type: 'button', class: 'small', 'aria-label': `Move ${what} ${n} down`, title: 'Move down', 'data-action': 'down',
        disabled: k === rows.length - 1, onclick: () => move(k + 1, 'down')}, '↓'),
      element('button', {type: 'button', class: 'small danger', 'aria-label': `Remove ${what} ${n}`, title: 'Remove',
        onclick: () => { forgetMarks(row); rows.splice(k, 1); onStructure(() => focusRowCell(table, Math.min(k + 1, rows.length))); }}, '✕')));
    body.append(tr);
  });
  table.append(body);
  // Up and down arrows move between the rows of a column.
  table.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    const target = event.target;
    if (target.tagName !== 'INPUT') return;
    const tr = target.closest('tr');
    const next = event.key === 'ArrowDown' ? tr.nextElementSibling : tr.previousElementSibling;
    const column = target.getAttribute('data-column');
    const goal = next && next.querySelector(`[data-column="${column}"]`);
    if (goal) {
      event.preventDefault();
      goal.focus();
    }
  });
  const add = element('button', {type: 'button', disabled: rows.length >= limit,
    onclick: () => { rows.push(newRow(rows[rows.length - 1])); onStructure(() => focusRowCell(table, rows.length)); }},
  `Add a ${what} at the end`);
  const count = element('span', {class: 'count'}, `${rows.length} ${what}${rows.length === 1 ? '' : 's'} (at most ${limit})`);
  return element('div', {class: 'table-box'}, element('p', {class: 'table-title', id: titleId}, caption),
    element('p', {class: 'table-help', 'aria-live': 'polite'}, 'Move into a cell to read here what its column means.'),
    element('div', {class: 'table-scroll'}, table), element('div', {class: 'table-tools'}, add, count));
}

function columnUnit(column) {
  if (column.name === 'remoldedShearStrength') return `${unitOf('stress', system())} clay, N sand`;
  return unitOf(column.unit, system());
}

// After a table is drawn anew: the focus on a row's first field or button.
function focusRowCell(table, n) {
  const row = document.querySelector(`[data-table="${table.dataset.table}"] tr[data-row="${n}"]`);
  const target = row && row.querySelector('input, select');
  if (target) target.focus();
}

// After a move: the focus on the moved row's button of the same direction
// (the other one at the table's end).
function focusRowButton(table, n, action) {
  const row = document.querySelector(`[data-table="${table.dataset.table}"] tr[data-row="${n}"]`);
  if (!row) return;
  const target = row.querySelector(`[data-action="${action}"]:not([disabled])`) || row.querySelector('[data-action]:not([disabled])');
  if (target) target.focus();
}

function forgetMarks(row) {
  const id = objectIds.get(row);
  if (id === undefined) return;
  for (const key of [...marks.keys()]) if (key.startsWith(`${id}:`)) marks.delete(key);
}

const SOIL_USES = {1: 'sand', 2: 'clay', 3: 'clay'};

function soilTable() {
  const rows = state.input.soil;
  const box = editableTable({
    rows, columns: SOIL_COLUMNS, what: 'soil record', limit: LIMITS.soil, className: 'soil',
    caption: 'Soil records (records 10a and 10b), one row per depth point, in increasing depth',
    headGroups: [['', 1], ['Record 10a', 6], ['Record 10b', 14], ['', 1]],
    newRow: (from) => from ? {...from} : blankSoilRecord(),
    onStructure: (after) => { renderGroup('soil'); changed(); if (after) after(); },
    rowClass: (row) => `uses-${SOIL_USES[row.soilType] || 'other'}`,
  });
  box.querySelector('table').dataset.table = 'soil';
  return box;
}

function blankSoilRecord() {
  const record = {};
  for (const column of SOIL_COLUMNS) record[column.name] = 0;
  record.soilType = 1;
  record.lrfdFactorFriction = 1;
  record.lrfdFactorBearing = 1;
  return record;
}

// A list of numbers (t-z depths) edited as rows of one-field objects.
function listTable(name, list, columns, what, limit, caption) {
  const rows = list.map((value) => ({[columns[0].name]: value}));
  const box = editableTable({
    rows, columns, what, limit, caption, className: name,
    newRow: (from) => ({...(from || {[columns[0].name]: 0})}),
    onStructure: (after) => { list.splice(0, list.length, ...rows.map((row) => row[columns[0].name])); renderGroup(name); changed(); if (after) after(); },
  });
  // Edits of a value write through to the list.
  box.addEventListener('input', () => { list.splice(0, list.length, ...rows.map((row) => row[columns[0].name])); });
  box.querySelector('table').dataset.table = name;
  return box;
}

function sectionTable() {
  const rows = state.input.section;
  const box = editableTable({
    rows, columns: SECTION_COLUMNS, what: 'cross-section point', limit: LIMITS.section, className: 'section',
    caption: 'Cross-section points (records 14a): used with area option 2 or more',
    newRow: (from) => ({...(from || {distance: 0, area: 0})}),
    onStructure: (after) => { renderGroup('section'); changed(); if (after) after(); },
  });
  box.querySelector('table').dataset.table = 'section';
  return box;
}

function cptTable() {
  const rows = state.cpt.points;
  const box = editableTable({
    rows, columns: CPT_COLUMNS, what: 'CPT point', limit: LIMITS.cpt, className: 'cpt',
    caption: 'Sounding points of the CPT data file',
    newRow: (from) => ({...(from || {depth: 0, qc: 0})}),
    onStructure: (after) => { renderCpt(); changed(); if (after) after(); },
  });
  box.querySelector('table').dataset.table = 'cpt';
  return box;
}

// ---------------------------------------------------------------- groups

function renderGroup(id) {
  const group = FIELD_GROUPS.find((g) => g.id === id);
  const old = document.querySelector(`fieldset[data-group="${id}"]`);
  const focused = document.activeElement && old && old.contains(document.activeElement) ? focusPath(document.activeElement) : null;
  const box = element('fieldset', {class: 'group', 'data-group': id, id: `group-${id}`},
    element('legend', {}, group.title, ' ', element('span', {class: 'record'}, `records ${group.records}`)),
    element('p', {class: 'intro'}, group.intro),
    element('div', {class: 'group-messages', 'data-messages': id, 'aria-live': 'polite'}));
  const fields = element('div', {class: 'fields'});
  for (const def of group.fields) fields.append(fieldRow(def));
  box.append(fields);
  if (id === 'project') box.append(element('div', {class: 'fields page-settings'}, encodingRow(), ...fileNameRow().children));
  if (id === 'soil') {
    box.append(element('p', {class: 'hint', id: 'soil-depth-hint'}));
    box.append(element('p', {class: 'hint'}, 'Number of soil records N (record 4, value 3) is the number of rows. A sand\'s blow count goes in column "sur / N" (property 9, the fourth value of record 10b), where a clay has its remolded shear strength. Greyed cells are not read for the row\'s soil type.'));
    box.append(soilTable());
  }
  if (id === 'section') {
    box.append(element('p', {class: 'hint'}, 'Number of points M (record 14, value 1) is the number of rows.'));
    box.append(sectionTable());
  }
  if (id === 'tz') {
    if (state.input.tzCurveSwitch === 1) {
      box.append(element('p', {class: 'hint'}, 'Number of depths NP (record 11a) is the number of rows; one depth per record 11b.'));
      box.append(listTable('tz', state.input.tzDepths, TZ_COLUMNS, 'verification depth', LIMITS.tz, 'Verification depths (records 11b)'));
    } else {
      box.append(element('p', {class: 'hint'}, 'Set the switch to 1 to give depths.'));
    }
  }
  if (old) old.replaceWith(box); else (group.wide ? $('form-wide') : $('form')).append(box);
  if (focused) restoreFocus(box, focused);
  updateHints();
  showMessagesOnForm();
}

function encodingRow() {
  const id = fieldId();
  const select = element('select', {id},
    element('option', {value: 'utf-8'}, 'UTF-8'),
    element('option', {value: 'latin1'}, 'Latin-1 (ISO 8859-1)'));
  select.value = state.encoding;
  select.addEventListener('focus', () => showHelp({label: 'Text encoding of the titles', record: '1 to 3',
    help: 'The engine keeps the titles as bytes. This page shows and writes them as UTF-8, or as Latin-1 for a file written that way (chosen when a file is opened: Latin-1 when its bytes are not UTF-8). Saving writes the titles\' bytes exactly as read unless you edit them.'}, ''));
  select.addEventListener('change', () => {
    state.encoding = select.value;
    renderGroup('project');
    refreshTextView(true);
  });
  return element('div', {class: 'field'},
    element('div', {class: 'field-label'}, element('label', {for: id}, 'Text encoding of the titles'), element('span', {class: 'record'}, 'page setting')),
    element('div', {class: 'field-control'}, select));
}

// The names the files are saved under and the report names.
function fileNameRow() {
  const row = element('div', {class: 'fields'});
  for (const [which, label, extension] of [['input', 'Input data file name', '.inp'], ['cpt', 'CPT data file name', '.cpt']]) {
    const id = fieldId();
    const input = element('input', {type: 'text', id, class: 'file-name-field', 'data-field': `${which}FileName`, spellcheck: 'false'});
    input.value = state.names[which];
    input.addEventListener('focus', () => showHelp({label, record: 'page setting',
      help: `The name the ${which === 'input' ? 'input data' : 'CPT data'} file is saved under (the browser puts it in its downloads folder), and the name the report's header and the engine's messages give it.${which === 'input' ? ' The report, the plot data and the other downloads take its name with their own ending.' : ''}`}, ''));
    input.addEventListener('change', () => {
      const name = input.value.trim() || `pile${extension}`;
      state.names[which] = name;
      input.value = name;
      $(which === 'input' ? 'input-file-name' : 'cpt-file-name').textContent = name;
      changed();
    });
    row.append(element('div', {class: 'field'},
      element('div', {class: 'field-label'}, element('label', {for: id}, label), element('span', {class: 'record'}, 'page setting')),
      element('div', {class: 'field-control'}, input)));
  }
  return row;
}

// Where the focus was inside a group, to find it again after drawing it anew.
function focusPath(node) {
  const row = node.closest('tr');
  return {field: node.getAttribute('data-field'), column: node.getAttribute('data-column'), row: row ? row.getAttribute('data-row') : null};
}

function restoreFocus(box, path) {
  let target = null;
  if (path.row && path.column) target = box.querySelector(`tr[data-row="${path.row}"] [data-column="${path.column}"]`);
  else if (path.field) target = box.querySelector(`[data-field="${path.field}"]`);
  if (target) target.focus();
}

function renderForm() {
  document.querySelectorAll('fieldset.group').forEach((node) => node.remove());
  for (const group of FIELD_GROUPS) renderGroup(group.id);
}

function renderCpt() {
  $('cpt-table-box').replaceChildren(cptTable());
}

// Every unit shown follows the unit system.
function refreshUnits() {
  for (const group of FIELD_GROUPS) renderGroup(group.id);
  renderCpt();
}

// The soil depth the input checks ask for, beside the deepest soil profile.
function updateHints() {
  const hint = $('soil-depth-hint');
  if (!hint || !state.input) return;
  const pile = state.input.pile;
  const english = system() === 1;
  const diameter = pile.perimeter > 0 ? pile.perimeter / 3.1416 : pile.outsideDiameter;
  const required = (pile.totalLength - pile.stickupLength) * Math.cos(pile.batter * Math.PI / 180) + 2 * diameter / (english ? 12 : 1000);
  const unit = unitOf('length', system());
  const last = state.input.soil.length ? state.input.soil[state.input.soil.length - 1].depth : NaN;
  hint.textContent = Number.isFinite(required)
    ? `The soil must reach (TL − PSL) × cos(batter) + 2 OD = ${required.toFixed(2)} ${unit}: the deepest soil profile and the last soil record${Number.isFinite(last) ? ` (now ${numberText(last)} ${unit})` : ''} at least that deep.`
    : '';
}

// ---------------------------------------------------------------- text view

function refreshTextView(force) {
  const view = $('text-view');
  if (!force && document.activeElement === view) return;
  view.value = Bytes.decode(state.inputText, state.encoding);
  view.removeAttribute('aria-invalid');
  $('text-view-message').textContent = '';
  state.textUnreadable = '';
}

const readTextView = debounce(() => {
  const view = $('text-view');
  let bytes;
  try {
    bytes = Bytes.encode(view.value, state.encoding);
  } catch (error) {
    textViewUnreadable(error.message);
    return;
  }
  const generation = ++state.generation;
  document.body.dataset.generation = String(generation);
  editor.call('readInput', bytes, state.names.input).then((read) => {
    if (generation !== state.generation) return;
    if (read.error !== undefined) {
      textViewUnreadable(Bytes.decode(read.error, state.encoding));
      return;
    }
    view.removeAttribute('aria-invalid');
    $('text-view-message').textContent = '';
    state.textUnreadable = '';
    takeInput(read.data);
    renderForm();
    changed({fromText: true});
  });
}, 300);

function textViewUnreadable(message) {
  state.textUnreadable = message;
  $('text-view').setAttribute('aria-invalid', 'true');
  $('text-view-message').textContent = `The engine cannot read this text: ${message}. The form keeps the last values it could read; nothing runs until the text is mended.`;
  clearResults('The input data file text cannot be read: see the message under it.');
  setStatus('Not run: the input text cannot be read.', 'refused');
  document.body.dataset.state = 'idle';
}

// ---------------------------------------------------------------- changes

const editor = new Engine(ZIRPO_ENGINE_SOURCE);
let runner = new Engine(ZIRPO_ENGINE_SOURCE);

function takeInput(data) {
  // The reader pads titles to 72 columns; the padding means nothing.
  for (const name of ['title', 'designer', 'jobNumber']) data.titles[name] = data.titles[name].replace(/ +$/, '');
  if (!Array.isArray(data.options.methodSwitches) || data.options.methodSwitches.length !== 9) data.options.methodSwitches = [0, 0, 0, 0, 0, 0, 0, 0, 0];
  marks.clear();
  state.input = data;
}

// After every edit: the text view through the engine's writer, then a run.
function changed(how = {}) {
  const generation = ++state.generation;
  document.body.dataset.generation = String(generation);
  markedSummary();
  updateHints();
  showMessagesOnForm();
  if (marks.size > 0) {
    clearResults(`Not run: ${marks.size} field${marks.size === 1 ? ' is' : 's are'} marked (see the list at the top of the input).`);
    setStatus(`Not run: ${marks.size} field${marks.size === 1 ? ' is' : 's are'} marked; nothing runs until ${marks.size === 1 ? 'it is' : 'they are'} mended.`, 'refused');
    writeTexts.cancel();
    document.body.dataset.state = 'idle';
    return;
  }
  document.body.dataset.state = 'pending';
  writeTexts(generation, how);
}

const writeTexts = debounce((generation, how) => {
  Promise.all([editor.call('writeInput', state.input), editor.call('writeCpt', state.cpt)]).then(([inputText, cptText]) => {
    if (generation !== state.generation) return;
    state.inputText = inputText;
    state.cptText = cptText;
    if (!how.fromText) refreshTextView();
    if (state.textUnreadable && !how.fromText) refreshTextView(true);
    if ($('auto-run').checked || how.run) {
      run(generation);
    } else {
      staleResults();
      setStatus('The input has changed: press "Run analysis".', 'pending');
      document.body.dataset.state = 'idle';
    }
  });
}, 150);

function markedSummary() {
  const box = $('marked-summary');
  box.replaceChildren();
  if (marks.size === 0) {
    box.hidden = true;
    return;
  }
  box.hidden = false;
  box.append(element('h3', {}, `${marks.size} marked field${marks.size === 1 ? '' : 's'}: nothing runs until mended`));
  const list = element('ul');
  for (const mark of marks.values()) {
    const input = mark.input;
    const name = input.getAttribute('aria-label') || (input.labels && input.labels[0] ? input.labels[0].textContent : 'field');
    list.append(element('li', {}, element('button', {type: 'button', class: 'link', onclick: () => input.focus()}, name), `: ${mark.reason}`));
  }
  box.append(list);
}

// ---------------------------------------------------------------- run

function penetrationRequest() {
  const choice = document.querySelector('input[name="penetration"]:checked').value;
  $('penetration-message').textContent = '';
  if (choice === 'none') return {request: undefined};
  if (choice === 'printed') return {request: 'printed'};
  const words = $('penetration-lengths').value.trim().split(/[\s,;]+/).filter(Boolean);
  const lengths = [];
  for (const word of words) {
    const parsed = parseValue(word, 'real');
    if (parsed.reason) return {reason: `Penetration study: ${parsed.reason}`};
    lengths.push(parsed.value);
  }
  if (lengths.length === 0) return {reason: 'Penetration study: give at least one embedded length.'};
  return {request: lengths};
}

function reportTime() {
  const now = new Date();
  return {year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate(),
    hour: now.getHours(), minute: now.getMinutes(), second: now.getSeconds()};
}

function sources() {
  const base = baseName(state.names.input);
  return {
    input: state.inputText, cpt: state.cptText,
    inputFile: state.names.input, cptFile: state.names.cpt,
    inputName: state.names.input, outputName: `${base}.out`, plotName: `${base}.plt`,
    time: reportTime(),
  };
}

function run(generation = state.generation) {
  if (marks.size > 0) {
    setStatus(`Not run: ${marks.size} field${marks.size === 1 ? ' is' : 's are'} marked.`, 'refused');
    const first = marks.values().next().value;
    if (first) first.input.focus();
    return;
  }
  if (state.textUnreadable) {
    setStatus('Not run: the input text cannot be read.', 'refused');
    return;
  }
  const penetration = penetrationRequest();
  if (penetration.reason) {
    $('penetration-message').textContent = penetration.reason;
    setStatus(`Not run: ${penetration.reason}`, 'refused');
    document.body.dataset.state = 'idle';
    return;
  }
  if (runner.busy) runner.restart();
  document.body.dataset.state = 'running';
  setStatus('Running…', 'running');
  // The Stop button for a run that takes a while.
  clearTimeout(state.stopTimer);
  state.stopTimer = setTimeout(() => { if (document.body.dataset.state === 'running') $('stop').hidden = false; }, 500);
  const started = performance.now();
  const extras = {pictures: true};
  if (penetration.request !== undefined) extras.penetration = penetration.request;
  runner.call('analyse', sources(), extras).then((packed) => {
    if (generation !== state.generation) return;
    const outcome = unpackOutcome(packed);
    outcome.seconds = (performance.now() - started) / 1000;
    outcome.penetrationAsked = penetration.request !== undefined;
    state.outcome = outcome;
    state.outcomeGeneration = generation;
    state.runCount = (state.runCount || 0) + 1;
    document.body.dataset.runs = String(state.runCount);
    document.body.dataset.resultGeneration = String(generation);
    showOutcome(outcome);
  }).catch((error) => {
    if (error.stopped) return;
    clearResults(`The engine failed: ${error.message}`);
    setStatus(`The engine failed: ${error.message}`, 'refused');
  }).finally(() => {
    if (generation === state.generation || !runner.busy) {
      $('stop').hidden = true;
      if (document.body.dataset.state === 'running') document.body.dataset.state = 'idle';
    }
  });
}

function setStatus(text, kind) {
  const status = $('status');
  status.textContent = text;
  status.dataset.kind = kind;
}

// ---------------------------------------------------------------- messages

// Where a message of the engine points in the form: a group, a row, a field.
const RECORD_GROUPS = {1: 'project', 2: 'project', 3: 'project', 4: 'project', 5: 'pile', 6: 'pile', 7: 'pile',
  8: 'methods', 9: 'soil', 10: 'soil', 11: 'tz', 12: 'methods', 13: 'methods', 14: 'section', 15: 'methods'};
const FIELD_WORDS = [
  [/UNIT SYSTEM/, 'project', 'unitSystem'],
  [/PRINT INTERVAL/, 'methods', 'printInterval'],
  [/TIP CONDITION/, 'pile', 'tipCondition'],
  [/PILE TYPE/, 'pile', 'pileType'],
  [/NO LENGTH BELOW THE GROUND|EMBEDDED LENGTH \(TOTAL/, 'pile', 'totalLength'],
  [/OUTSIDE DIAMETER|PERIMETER \/ 3\.1416/, 'pile', 'outsideDiameter'],
  [/INSIDE DIAMETER OF THE ENHANCED END/, 'pile', 'enhancedEndInsideDiameter'],
  [/INSIDE DIAMETER|WALL THICKNESS/, 'pile', 'insideDiameter'],
  [/MODULUS OF ELASTICITY/, 'pile', 'modulus'],
  [/INCREMENT OF PILE LENGTH|NUMBERS OF SEGMENT/, 'pile', 'incrementLength'],
  [/BATTER/, 'pile', 'batter'],
  [/TAPER/, 'pile', 'taperAngle'],
  [/REDUCTION FACTOR FOR TENSION/, 'methods', 'tensionReductionFactor'],
  [/METHOD FOR UNIT LOAD TRANSFERS|RECORD 7 VALUE 5/, 'transfer', 'loadTransferMethod'],
  [/CPT SWITCH/, 'methods', 'cptSwitch'],
  [/PLUG CONDITION/, 'methods', 'plugCondition'],
  [/USACE LONG PILE/, 'methods', 'usaceLongPile'],
  [/CRITICAL DEPTH METHOD/, 'methods', 'criticalDepthMethod'],
  [/AREA OPTION/, 'section', 'sectionAreaOption'],
  [/DEEPEST SOIL PROFILE|COMPUTATION INCREMENTS/, 'soil', 'deepestSoilDepth'],
  [/NUMBER OF SOIL RECORDS|NO SOIL INFORMATION/, 'soil', null],
];
const SOIL_WORDS = [
  [/LRFD FACTOR ON UNIT FRICTION/, 'lrfdFactorFriction'], [/LRFD FACTOR ON UNIT BEARING/, 'lrfdFactorBearing'],
  [/EFFECTIVE UNIT WEIGHT/, 'effectiveUnitWeight'], [/FRICTION ANGLE/, 'frictionAngle'],
  [/YIELD STRESS RATIO/, 'blowCountOrYieldStressRatio'], [/SENSITIVITY|REMOLDED/, 'remoldedShearStrength'],
  [/CONE RESISTANCE/, 'coneResistance'], [/SHEAR STRENGTH/, 'undisturbedShearStrength'],
  [/SOIL TYPE/, 'soilType'], [/DEPTH Z|AT DEPTH|SOIL PROFILE DEPTH/, 'depth'],
  [/PEAK SIDE MOVEMENT|SIDE PEAK MOVEMENT/, 'sidePeakMovement'], [/RESIDUAL/, 'residualRatio'],
];

function locate(message) {
  const text = message.toUpperCase();
  let match = text.match(/SOIL RECORDS?\s+(\d+)/) || text.match(/RECORD 10[AB] OF SOIL RECORD (\d+)/);
  if (match) {
    const soilWord = SOIL_WORDS.find(([pattern]) => pattern.test(text));
    return {group: 'soil', table: 'soil', row: Number(match[1]), column: soilWord ? soilWord[1] : null};
  }
  if ((match = text.match(/CPT POINT\s+(\d+)/) || text.match(/RECORD 2 OF CPT POINT (\d+)/))) {
    return {group: 'cpt', table: 'cpt', row: Number(match[1])};
  }
  if (/CPT DATA FILE|\.CPT\b/.test(text) && !/RECORD 7/.test(text)) return {group: 'cpt'};
  if ((match = text.match(/CROSS-SECTION POINT\s+(\d+)/) || text.match(/RECORD 14A NUMBER (\d+)/))) {
    return {group: 'section', table: 'section', row: Number(match[1])};
  }
  if ((match = text.match(/RECORD 11B NUMBER (\d+)/))) return {group: 'tz', table: 'tz', row: Number(match[1])};
  if ((match = text.match(/METHOD SWITCH (\d)/))) return {group: 'methods', field: `methodSwitch${match[1]}`};
  const word = FIELD_WORDS.find(([pattern]) => pattern.test(text));
  if (word) return {group: word[1], field: word[2]};
  if ((match = text.match(/RECORD (\d+)/))) {
    const group = RECORD_GROUPS[Number(match[1])];
    if (group) return {group};
  }
  return {group: null};
}

// The run's messages beside the records they name.
function showMessagesOnForm() {
  document.querySelectorAll('[data-messages]').forEach((box) => box.replaceChildren());
  document.querySelectorAll('.engine-flag').forEach((node) => node.classList.remove('engine-flag', 'refusal', 'warning'));
  $('cpt-messages').replaceChildren();
  const outcome = state.outcome;
  if (!outcome || state.outcomeGeneration !== state.generation) return;
  const notes = [];
  if (outcome.status !== 0) notes.push({text: outcome.message, refusal: true});
  for (const warning of outcome.warnings) notes.push({text: warning, refusal: false});
  for (const note of notes) {
    const where = locate(note.text);
    const box = where.group === 'cpt' ? $('cpt-messages') : where.group ? document.querySelector(`[data-messages="${where.group}"]`) : null;
    if (!box) continue;
    const target = flagTarget(where);
    if (target) target.classList.add('engine-flag', note.refusal ? 'refusal' : 'warning');
    box.append(element('div', {class: `engine-message ${note.refusal ? 'refusal' : 'warning'}`, role: note.refusal ? 'alert' : null},
      element('strong', {}, note.refusal ? 'The engine refused the input: ' : 'The engine warns: '),
      element('span', {class: 'engine-text'}, Bytes.decode(note.text, state.encoding)),
      target ? element('div', {}, element('button', {type: 'button', class: 'link', onclick: () => target.focus()},
        where.row ? `Go to ${where.table === 'soil' ? 'soil record' : where.table === 'cpt' ? 'CPT point' : 'row'} ${where.row}` : 'Go to the field')) : null));
  }
}

function flagTarget(where) {
  if (where.table) {
    const row = document.querySelector(`[data-table="${where.table}"] tr[data-row="${where.row}"]`);
    if (!row) return null;
    return (where.column && row.querySelector(`[data-column="${where.column}"]`)) || row.querySelector('input, select');
  }
  if (where.field) {
    const group = document.querySelector(`[data-group="${where.group}"]`);
    return group && group.querySelector(`[data-field="${where.field}"]`);
  }
  return null;
}

// ---------------------------------------------------------------- results

function clearResults(why) {
  state.outcome = null;
  state.outcomeGeneration = -1;
  const body = $('results-body');
  body.replaceChildren(element('p', {class: 'hint', id: 'no-results'}, why));
  showMessagesOnForm();
}

function staleResults() {
  const body = $('results-body');
  if (!body.querySelector('.stale-note') && state.outcome) {
    body.prepend(element('p', {class: 'stale-note', role: 'status'}, 'These results are of an earlier input: the input has changed since. Press "Run analysis".'));
    body.classList.add('stale');
  }
}

function showOutcome(outcome) {
  const body = $('results-body');
  body.classList.remove('stale');
  const units = outcome.units;
  const parts = [];
  if (outcome.status !== 0) {
    const meaning = {1: 'Stopped by an input check', 2: 'The input cannot be read', 3: 'Internal failure of the engine'}[outcome.status] || 'Not completed';
    setStatus(`${meaning}: ${firstLine(outcome.message)}`, 'refused');
    parts.push(element('div', {class: 'outcome refused', role: 'alert', id: 'outcome'},
      element('h3', {}, `${meaning} (status ${outcome.status})`),
      element('pre', {class: 'engine-text', id: 'refusal-message'}, Bytes.decode(outcome.message, state.encoding)),
      element('p', {}, 'The message is also shown beside the record it names in the input. No results are shown for an input the engine refuses.')));
    if (outcome.warnings.length) parts.push(warningList(outcome.warnings));
    body.replaceChildren(...parts);
    showMessagesOnForm();
    return;
  }
  const warnings = outcome.warnings.length;
  const tips = outcome.tables.map((t) => `${t.name} ${shown(tipOf(t).capacity)}`).join(', ');
  const tipText = tips ? ` Capacity at the tip (${units.force}): ${tips}.` : '';
  setStatus(`Completed${warnings ? ` with ${warnings} warning${warnings === 1 ? '' : 's'} (shown beside the records they name)` : ''} in ${outcome.seconds.toFixed(2)} s.${tipText}`, warnings ? 'warning' : 'done');
  parts.push(element('div', {class: 'outcome done', id: 'outcome', 'data-status': '0'},
    element('h3', {}, `Completed${warnings ? `, ${warnings} warning${warnings === 1 ? '' : 's'}` : ''}`),
    element('p', {}, `${Bytes.decode(state.input.titles.title, state.encoding)} · units: ${units.length}, ${units.force}, ${units.stress}.`)));
  if (warnings) parts.push(warningList(outcome.warnings));
  parts.push(downloads(outcome));
  parts.push(tipTable(outcome));
  parts.push(pictures(outcome));
  if (outcome.penetrationAsked) parts.push(penetrationTable(outcome));
  parts.push(capacityTables(outcome));
  parts.push(settlementTable(outcome));
  parts.push(element('details', {class: 'report'},
    element('summary', {}, 'The report'),
    element('pre', {id: 'report-text'}, Bytes.decode(outcome.report, state.encoding))));
  body.replaceChildren(...parts);
  showMessagesOnForm();
}

function firstLine(text) {
  return Bytes.decode(text, state.encoding).split('\n').find((line) => line.trim()) || '';
}

function warningList(warnings) {
  return element('details', {class: 'warnings', open: true},
    element('summary', {}, `Warnings (${warnings.length}): values the engine took as given but that may shift a result`),
    element('ul', {}, warnings.map((warning) => element('li', {class: 'engine-text'}, Bytes.decode(warning, state.encoding)))));
}

function tipOf(table) {
  return table.rows[table.rows.length - 1];
}

function tipTable(outcome) {
  const u = outcome.units;
  const tension = outcome.tables.some((t) => t.tension);
  const table = element('table', {class: 'results', id: 'tip-table'},
    element('caption', {}, `Capacity at the pile tip, per method (${tension ? 'tension' : 'compression'})`),
    element('thead', {}, element('tr', {},
      element('th', {scope: 'col'}, 'Method'),
      element('th', {scope: 'col'}, `Tip length (${u.length})`),
      element('th', {scope: 'col'}, `Side friction (${u.force})`),
      element('th', {scope: 'col'}, tension ? `Self weight (${u.force})` : `End bearing (${u.force})`),
      element('th', {scope: 'col'}, `Ultimate capacity (${u.force})`))),
    element('tbody', {}, outcome.tables.map((t) => {
      const tip = tipOf(t);
      const cell = (value, decimals) => element('td', {'data-value': String(value)}, shown(value, decimals));
      return element('tr', {'data-method': t.name},
        element('th', {scope: 'row', title: Bytes.decode(t.title, 'latin1')}, t.name),
        cell(tip.length, 2), cell(tip.sideResistance), cell(tip.endBearing), cell(tip.capacity));
    })));
  if (outcome.tables.length === 0) {
    return element('p', {class: 'hint'}, 'No capacity table: every method switch (record 8) is off.');
  }
  return element('section', {class: 'result-block'}, table);
}

function pictures(outcome) {
  const block = element('section', {class: 'result-block pictures', id: 'pictures'}, element('h3', {}, 'Charts'));
  if (typeof outcome.svg === 'string' && outcome.svg.length) {
    const svgText = Bytes.decode(outcome.svg, 'utf-8');
    const parsed = new DOMParser().parseFromString(svgText, 'image/svg+xml');
    const svg = parsed.documentElement;
    if (svg && svg.nodeName === 'svg') {
      svg.setAttribute('role', 'img');
      svg.setAttribute('aria-label', 'The picture page of the run: capacity along the pile and against penetration, side friction and end bearing, load-settlement, load distribution, t-z and tip curves');
      block.append(element('div', {class: 'svg-box'}, document.importNode(svg, true)));
      return block;
    }
  }
  block.append(element('p', {class: 'hint', id: 'no-pictures'}, 'This build of the engine module draws no charts; the tables below hold the numbers.'));
  return block;
}

function penetrationTable(outcome) {
  const study = outcome.penetration;
  const block = element('section', {class: 'result-block', id: 'penetration'},
    element('h3', {}, 'Capacity of a pile driven to this depth'),
    element('p', {class: 'hint'}, 'The penetration study: each embedded length is an analysis of its own, the input as given with only the embedded length changed. For the cone methods in sand (and FHWA) this differs from the table\'s rows along the final pile.'));
  if (!study) {
    block.append(element('p', {class: 'hint'}, 'No study.'));
    return block;
  }
  if (study.status !== 0) {
    block.append(element('p', {class: 'engine-text'}, Bytes.decode(study.message, state.encoding)));
    return block;
  }
  const u = study.units;
  const methods = [];
  for (const point of study.points) for (const tip of point.tips) if (!methods.includes(tip.name)) methods.push(tip.name);
  const table = element('table', {class: 'results'},
    element('caption', {}, `Ultimate capacity (${u.force}) of a pile driven to each embedded length`),
    element('thead', {}, element('tr', {},
      element('th', {scope: 'col'}, `Embedded length (${u.length})`),
      element('th', {scope: 'col'}, `Tip at (${u.length})`),
      methods.map((name) => element('th', {scope: 'col'}, name)))),
    element('tbody', {}, study.points.map((point) => {
      if (point.status !== 0) {
        return element('tr', {}, element('th', {scope: 'row'}, shown(point.length, 2)),
          element('td', {colspan: methods.length + 1, class: 'engine-text'}, firstLine(point.message)));
      }
      const tips = new Map(point.tips.map((t) => [t.name, t.tip]));
      const first = point.tips[0] && point.tips[0].tip;
      return element('tr', {}, element('th', {scope: 'row'}, shown(point.length, 2)),
        element('td', {}, first ? shown(first.length, 2) : ''),
        methods.map((name) => element('td', {'data-value': tips.has(name) ? String(tips.get(name).capacity) : ''}, tips.has(name) ? shown(tips.get(name).capacity) : '')));
    })));
  block.append(element('div', {class: 'table-scroll'}, table));
  return block;
}

function capacityTables(outcome) {
  const u = outcome.units;
  const block = element('section', {class: 'result-block', id: 'capacity-tables'},
    element('h3', {}, 'Ultimate capacity along the final pile'),
    element('p', {class: 'hint'}, 'The report\'s tables: at a node above the tip, the final pile\'s friction down to that node plus the end bearing there (the capacity of a pile driven only to that depth for API RP-2A, revised Lambda, USACE and user values). The printed rows.'));
  for (const t of outcome.tables) {
    const two = t.twoLengths;
    const table = element('table', {class: 'results'},
      element('caption', {}, `${t.name}: ${Bytes.decode(t.title, 'latin1')}`),
      element('thead', {}, element('tr', {},
        element('th', {scope: 'col'}, `Length (${u.length})`),
        two ? element('th', {scope: 'col'}, `Depth (${u.length})`) : null,
        element('th', {scope: 'col'}, `Side friction (${u.force})`),
        element('th', {scope: 'col'}, t.tension ? `Self weight (${u.force})` : `End bearing (${u.force})`),
        element('th', {scope: 'col'}, `Capacity (${u.force})`),
        element('th', {scope: 'col'}, `Unit side friction (${u.stress})`))),
      element('tbody', {}, t.rows.filter((r) => r.printed).map((r) => element('tr', {},
        element('th', {scope: 'row'}, shown(r.length, 2)),
        two ? element('td', {}, shown(r.depth, 2)) : null,
        element('td', {}, shown(r.sideResistance)),
        element('td', {}, shown(r.endBearing) + (r.plugControlsTip ? ' *' : '')),
        element('td', {}, shown(r.capacity)),
        element('td', {}, shown(r.unitSideFriction, 3))))));
    block.append(element('details', {}, element('summary', {}, `${t.name} table`), element('div', {class: 'table-scroll'}, table)));
  }
  block.append(element('p', {class: 'hint'}, '* the soil plug controls the tip (open-ended piles).'));
  return block;
}

function settlementTable(outcome) {
  const u = outcome.units;
  const movement = u.movement;
  const block = element('section', {class: 'result-block', id: 'settlement'}, element('h3', {}, 'Load against settlement of the pile head'));
  if (!outcome.loadSettlement.length) {
    block.append(element('p', {class: 'hint'}, 'No load-settlement analysis.'));
    return block;
  }
  const decimals = movement === 'm' ? 5 : 4;
  block.append(element('details', {}, element('summary', {}, 'Load-settlement points'), element('table', {class: 'results'},
    element('caption', {}, `Method for unit load transfers: ${METHOD_NAMES[outcome.loadTransferMethod - 1] || outcome.loadTransferMethod}`),
    element('thead', {}, element('tr', {},
      element('th', {scope: 'col'}, `Top load (${u.force})`), element('th', {scope: 'col'}, `Top movement (${movement})`),
      element('th', {scope: 'col'}, `Tip load (${u.force})`), element('th', {scope: 'col'}, `Tip movement (${movement})`))),
    element('tbody', {}, outcome.loadSettlement.map((p) => element('tr', {},
      element('td', {}, shown(p.headLoad)), element('td', {}, shown(p.headMovement, decimals)),
      element('td', {}, shown(p.tipLoad)), element('td', {}, shown(p.tipMovement, decimals))))))));
  return block;
}

// A CSV of every method's table at every node.
function capacityCsv(outcome) {
  const u = outcome.units;
  const lines = [['method', `length (${u.length})`, `depth (${u.length})`, `side_resistance (${u.force})`,
    `end_bearing_or_self_weight (${u.force})`, `capacity (${u.force})`, 'plug_controls_tip', `core_length (${u.length})`,
    `unit_side_friction (${u.stress})`, 'printed', 'loading'].join(',')];
  for (const t of outcome.tables) {
    for (const r of t.rows) {
      lines.push([t.name, r.length, r.depth, r.sideResistance, r.endBearing, r.capacity, r.plugControlsTip ? 1 : 0,
        r.coreLength, r.unitSideFriction, r.printed ? 1 : 0, t.tension ? 'tension' : 'compression'].map(String).join(','));
    }
  }
  return `${lines.join('\n')}\n`;
}

function downloads(outcome) {
  const base = baseName(state.names.input);
  const button = (label, id, action) => element('button', {type: 'button', id, onclick: action}, label);
  return element('div', {class: 'downloads', role: 'group', 'aria-label': 'Download the results'},
    element('span', {class: 'tool-label'}, 'Download'),
    button(`Report (${base}.out)`, 'download-report', () => download(`${base}.out`, outcome.report, 'text/plain')),
    button(`Plot data (${base}.plt)`, 'download-plot', () => download(`${base}.plt`, outcome.plotData, 'text/plain')),
    typeof outcome.svg === 'string' && outcome.svg.length ? button(`Picture page (${base}.svg)`, 'download-svg', () => download(`${base}.svg`, outcome.svg, 'image/svg+xml')) : null,
    button(`Capacity tables (${base}-capacity.csv)`, 'download-csv', () => download(`${base}-capacity.csv`, capacityCsv(outcome), 'text/csv')),
    button('Print', 'print', () => window.print()));
}

// ---------------------------------------------------------------- the sounding

// Depth and qc columns from spreadsheet or CSV text: {points} or {reason}.
function parseColumns(text, depthColumn, qcColumn) {
  const points = [];
  let skipped = 0;
  const lines = text.split(/\r\n|\r|\n/);
  for (let k = 0; k < lines.length; ++k) {
    const line = lines[k].trim();
    if (line === '') continue;
    const separator = line.includes('\t') ? '\t' : line.includes(';') ? ';' : line.includes(',') ? ',' : /\s+/;
    const cells = line.split(separator).map((cell) => cell.trim());
    const numberOf = (cell) => {
      if (cell === undefined) return null;
      const typed = separator === ',' ? cell : cell.replace(/^([+-]?\d*),(\d+)$/, '$1.$2');
      const parsed = parseValue(typed, 'real');
      return parsed.reason ? null : parsed.value;
    };
    const depth = numberOf(cells[depthColumn - 1]);
    const qc = numberOf(cells[qcColumn - 1]);
    if (depth === null || qc === null) {
      if (points.length === 0) {
        skipped += 1;
        continue;
      }
      return {reason: `Line ${k + 1}: "${lines[k].trim()}" does not hold a depth and a cone resistance in columns ${depthColumn} and ${qcColumn}. Nothing was taken.`};
    }
    points.push({depth, qc});
  }
  if (points.length === 0) return {reason: 'No line holds two numbers in the chosen columns.'};
  if (points.length > LIMITS.cpt) return {reason: `${points.length} points: a CPT data file holds at most ${LIMITS.cpt}.`};
  return {points, skipped};
}

function takePastedPoints(text, from) {
  const message = $('cpt-paste-message');
  const depthColumn = parseValue($('cpt-depth-column').value, 'int');
  const qcColumn = parseValue($('cpt-qc-column').value, 'int');
  if (depthColumn.reason || qcColumn.reason || depthColumn.value < 1 || qcColumn.value < 1) {
    message.textContent = 'The column numbers are whole numbers from 1.';
    return;
  }
  const parsed = parseColumns(text, depthColumn.value, qcColumn.value);
  if (parsed.reason) {
    message.textContent = `${from}: ${parsed.reason}`;
    return;
  }
  forgetCptMarks();
  state.cpt.points.splice(0, state.cpt.points.length, ...parsed.points);
  const unit = `${unitOf('length', system())}, ${unitOf('stress', system())}`;
  message.textContent = `${from}: ${parsed.points.length} points taken (${unit})${parsed.skipped ? `, ${parsed.skipped} heading line${parsed.skipped === 1 ? '' : 's'} skipped` : ''}.`;
  renderCpt();
  changed();
}

function forgetCptMarks() {
  for (const point of state.cpt.points) forgetMarks(point);
}

// ---------------------------------------------------------------- files

function openInputText(bytes, name) {
  return editor.call('readInput', bytes, name).then((read) => {
    if (read.error !== undefined) {
      const encoding = Bytes.encodingOf(bytes, state.encoding);
      setStatus(`${name} cannot be read: ${Bytes.decode(read.error, encoding)}`, 'refused');
      clearResults(`${name} cannot be read by the engine: ${Bytes.decode(read.error, encoding)}`);
      $('text-view').value = Bytes.decode(bytes, encoding);
      textViewUnreadable(Bytes.decode(read.error, encoding));
      state.names.input = name;
      $('input-file-name').textContent = name;
      return false;
    }
    state.encoding = Bytes.encodingOf(read.data.titles.title + read.data.titles.designer + read.data.titles.jobNumber, 'utf-8');
    state.names.input = name;
    $('input-file-name').textContent = name;
    takeInput(read.data);
    state.textUnreadable = '';
    renderForm();
    changed();
    return true;
  });
}

function openCptText(bytes, name) {
  return editor.call('readCpt', bytes, name).then((read) => {
    if (read.error !== undefined) {
      $('cpt-paste-message').textContent = `${name} cannot be read as a CPT data file: ${Bytes.decode(read.error, 'latin1')}. A spreadsheet's columns can be pasted or imported as CSV instead.`;
      setStatus(`${name} cannot be read as a CPT data file.`, 'refused');
      return false;
    }
    forgetCptMarks();
    state.cpt = read.data;
    state.names.cpt = name;
    $('cpt-file-name').textContent = name;
    $('cpt-paste-message').textContent = `${name}: ${read.data.points.length} points.`;
    renderCpt();
    changed();
    return true;
  });
}

// A new input: an example under the names of a new pile.
function loadTemplate(which) {
  const template = ZIRPO_TEMPLATES[which];
  $('cpt-paste-message').textContent = '';
  state.cpt = {leadingValue: 0, pointCount: 0, points: []};
  return openInputText(template.input, 'pile.inp').then(() => openCptText(template.cpt, 'pile.cpt')).then(() => {
    setStatus(`New input from the ${which === 'si' ? 'SI' : 'English'} example (${template.inputName}): change it into your pile; it runs on every change.`, 'done');
    $('cpt-paste-message').textContent = '';
  });
}

function wireToolbar() {
  $('new-english').addEventListener('click', () => loadTemplate('english'));
  $('new-si').addEventListener('click', () => loadTemplate('si'));
  for (const [button, input] of [['open-input-button', 'open-input'], ['open-cpt-button', 'open-cpt'], ['cpt-csv-button', 'cpt-csv']]) {
    $(button).addEventListener('click', () => $(input).click());
  }
  $('open-input').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (file) readFileBytes(file).then((bytes) => openInputText(bytes, file.name));
    event.target.value = '';
  });
  $('open-cpt').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (!file) return;
    readFileBytes(file).then((bytes) => {
      if (/\.csv$/i.test(file.name)) takePastedPoints(bytes, file.name); else openCptText(bytes, file.name);
    });
    event.target.value = '';
  });
  $('cpt-csv').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (file) readFileBytes(file).then((bytes) => { state.names.cpt = `${baseName(file.name)}.cpt`; $('cpt-file-name').textContent = state.names.cpt; takePastedPoints(bytes, file.name); });
    event.target.value = '';
  });
  $('cpt-paste-apply').addEventListener('click', () => takePastedPoints($('cpt-paste').value, 'Pasted text'));
  $('save-input').addEventListener('click', () => saveText('input'));
  $('save-cpt').addEventListener('click', () => saveText('cpt'));
  $('run').addEventListener('click', () => {
    if (marks.size === 0 && !state.textUnreadable) {
      writeTexts.cancel();
      const generation = ++state.generation;
      document.body.dataset.generation = String(generation);
      Promise.all([editor.call('writeInput', state.input), editor.call('writeCpt', state.cpt)]).then(([inputText, cptText]) => {
        if (generation !== state.generation) return;
        state.inputText = inputText;
        state.cptText = cptText;
        refreshTextView();
        run(generation);
      });
    } else {
      run();
    }
  });
  $('stop').addEventListener('click', () => {
    runner.restart();
    $('stop').hidden = true;
    document.body.dataset.state = 'idle';
    staleResults();
    setStatus('Stopped: the results shown, if any, are of an earlier input.', 'refused');
  });
  $('auto-run').addEventListener('change', () => { if ($('auto-run').checked) changed(); });
  document.querySelectorAll('input[name="penetration"]').forEach((radio) => radio.addEventListener('change', () => changed()));
  $('penetration-lengths').addEventListener('input', () => {
    document.querySelector('input[name="penetration"][value="list"]').checked = true;
    changed();
  });
  $('text-view').addEventListener('input', () => readTextView());
  $('text-view').addEventListener('blur', () => { if (!state.textUnreadable) refreshTextView(true); });
}

// Saves the engine writer's text of the form as it stands.
function saveText(which) {
  if (marks.size > 0) {
    setStatus(`Not saved: ${marks.size} field${marks.size === 1 ? ' is' : 's are'} marked.`, 'refused');
    return;
  }
  if (which === 'input' && state.textUnreadable) {
    setStatus('Not saved: the input text cannot be read.', 'refused');
    return;
  }
  const call = which === 'input' ? editor.call('writeInput', state.input) : editor.call('writeCpt', state.cpt);
  call.then((text) => {
    const name = which === 'input' ? state.names.input : state.names.cpt;
    download(name, text, 'text/plain');
    setStatus(`Saved ${name} (${text.length} bytes, as the engine writes it).`, 'done');
  });
}

// ---------------------------------------------------------------- start

// Printed, the result tables show whole; the report stays as the reader left it.
function wirePrinting() {
  let opened = [];
  window.addEventListener('beforeprint', () => {
    opened = [...document.querySelectorAll('.result-block details:not([open])')];
    for (const details of opened) details.open = true;
  });
  window.addEventListener('afterprint', () => {
    for (const details of opened) details.open = false;
    opened = [];
  });
}

function start() {
  $('form').addEventListener('submit', (event) => event.preventDefault());
  wirePrinting();
  wireToolbar();
  editor.call('version').then((version) => { $('engine-version').textContent = version; });
  loadTemplate('english').then(() => {
    document.body.dataset.ready = 'true';
  });
}

start();
