#!/bin/sh
# Runs a wasm32-wasi program under Node: scripts/node-wasi-run.sh FILE.wasm [ARG...].
# Node warns on every start that WASI is experimental; that line is not the program's, and
# --no-warnings (unlike --no-warnings=ExperimentalWarning) is there in every Node since 6.
exec node --no-warnings "$(dirname "$0")/node-wasi-run.mjs" "$@"
