// Every function of the page's scripts names in its __deps the runtime functions and heap
// views it calls, and nothing of the runtime that it does not call. A release that links
// them only on a dep stops the page where one is missing; the older release that the build
// also runs on has them all, and only this finds a missing one there.
//   node runtime_deps_test.js <web_runtime.js> <script.js>...
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const [runtime, ...scripts] = process.argv.slice(2);

// What of the runtime a script may call, each with the dep that links it.
const runtimeDeps = new Map([
  ['UTF8ToString', '$UTF8ToString'], ['UTF8ArrayToString', '$UTF8ArrayToString'],
  ['stringToUTF8', '$stringToUTF8'], ['stringToUTF8Array', '$stringToUTF8Array'],
  ['lengthBytesUTF8', '$lengthBytesUTF8'], ['stringToNewUTF8', '$stringToNewUTF8'],
  ['HEAP8', '$HEAP8'], ['HEAPU8', '$HEAPU8'], ['HEAP16', '$HEAP16'], ['HEAPU16', '$HEAPU16'],
  ['HEAP32', '$HEAP32'], ['HEAPU32', '$HEAPU32'], ['HEAPF32', '$HEAPF32'],
  ['HEAPF64', '$HEAPF64'], ['_malloc', 'malloc'], ['_free', 'free'],
]);

// A script's functions with their deps, as a release that knows every runtime name reads them.
function libraryOf(file) {
  const functions = {};
  const context = vm.createContext({
    LibraryManager: { library: new Proxy({}, { has: () => true }) },
    mergeInto: (library, items) => Object.assign(functions, items),
  });
  for (const script of [runtime, file])
    vm.runInContext(fs.readFileSync(script, 'utf8'), context, { filename: script });
  return functions;
}

// The runtime deps that a function's code calls for: a name alone, not a member of an object
// (Module._vcl_web_paint is the program's own).
function depsCalledFor(code) {
  const deps = [];
  for (const [name, dep] of runtimeDeps) {
    if (new RegExp(`(?<![\\w$.])${name}(?![\\w$])`).test(code))
      deps.push(dep);
  }
  return deps.sort();
}

test('the finder of calls sees each runtime name and only those', () => {
  const cases = [
    ['return UTF8ToString(text);', ['$UTF8ToString']],
    ['const n = lengthBytesUTF8(s) + 1; stringToUTF8(s, _malloc(n), n);',
     ['$lengthBytesUTF8', '$stringToUTF8', 'malloc']],
    ['new Uint8Array(HEAPU8.buffer, p, n);', ['$HEAPU8']],
    ['Module._free(p); Module.HEAPU8; my_UTF8ToString(p); stringToUTF8Again();', []],
  ];
  for (const [code, deps] of cases) assert.deepEqual(depsCalledFor(code), deps, code);
});

for (const script of scripts) {
  test(`${path.basename(script)} names what each function calls of the runtime`, () => {
    const library = libraryOf(script);
    const functions = Object.keys(library).filter(key => typeof library[key] === 'function');
    assert.ok(functions.length > 0, 'the script adds functions to the library');
    for (const name of functions) {
      // Copied out of the script's own realm, whose arrays compare unequal to ours.
      const declared = Array.from(library[`${name}__deps`] || [])
          .filter(dep => [...runtimeDeps.values()].includes(dep)).sort();
      assert.deepEqual(declared, depsCalledFor(library[name].toString()), name);
    }
  });
}
