#!/bin/sh
# Runs a wasm32-wasi program under Node: scripts/node-wasi-run.sh FILE.wasm [ARG...].
# WASI in Node warns that it is experimental on every start; the warning is not the program's.
exec node --no-warnings=ExperimentalWarning "$(dirname "$0")/node-wasi-run.mjs" "$@"
