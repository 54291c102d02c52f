// Runs a wasm32-wasi command module under Node's WASI, as ctest's emulator for the web build:
// node-wasi-run.mjs FILE.wasm [ARG...]; the exit code is the module's.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';
import process from 'node:process';

const [file, ...args] = process.argv.slice(2);
const wasi = new WASI({
  version: 'preview1',
  args: [file, ...args],
  env: process.env,
  // The whole file system, so that a test finds its data by the path ctest gives it.
  preopens: { '/': '/' },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(file));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
