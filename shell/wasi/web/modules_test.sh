#!/bin/sh
# modules_test.sh OBJDUMP VECTOR.wasm PORTABLE.wasm
# The page's two modules: the first holds vector instructions (those of
# the 0xfd prefix), the portable one none at all, so that a browser that
# refuses them still validates it.
set -eu
objdump=$1
vector_instructions() {
  "$objdump" -d "$1" | grep -cE '^ +[0-9a-f]+: fd ' || true
}
vector=$(vector_instructions "$2")
portable=$(vector_instructions "$3")
echo "vector instructions: $vector in $(basename "$2"), $portable in $(basename "$3")"
[ "$vector" -gt 0 ] && [ "$portable" -eq 0 ]
