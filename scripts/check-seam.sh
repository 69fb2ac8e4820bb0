#!/bin/sh
# Only the platform layer may touch SDL, the OS's window or text libraries.
bad=$(grep -rnE '#\s*include\s*[<"](SDL|SDL2/|windows\.h|fontconfig/|iconv\.h)' \
  src tools tests bench fuzz 2>/dev/null | grep -v '^src/platform/')
if [ -n "$bad" ]; then
  echo "check-seam: these files include platform headers outside src/platform/:"
  echo "$bad"
  exit 1
fi
echo "check-seam: ok"
