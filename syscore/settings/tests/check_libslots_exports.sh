#!/bin/sh
# Checks the soname and the exported functions of libslots.so: exactly the
# four key shared memory functions, nothing else.
set -eu
lib=$1
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
if [ "$soname" != "libslots.so" ]; then
  echo "soname is '$soname', want libslots.so" >&2
  exit 1
fi
exported=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ')
want="GetKeyShm InitKeyShm SetKeyShm UninitKeyShm "
if [ "$exported" != "$want" ]; then
  echo "exports are '$exported', want '$want'" >&2
  exit 1
fi
echo "libslots.so: soname $soname, exports $exported"
