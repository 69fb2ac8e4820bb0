#!/bin/sh
# Three checks on the sources: only the platform layer touches SDL, the OS's
# window or text libraries and the C library's system calls, and no layer
# includes one above it. (The linker checks the layers too: layer_check_*.)
cd "$(dirname "$0")/.." || exit 1
status=0

# The programs of the Windows checks (a fake mascot) are Windows programs themselves.
bad=$(grep -rnE '#\s*include\s*[<"](SDL|SDL2/|windows\.h|fontconfig/|iconv\.h)' \
  src tools tests bench fuzz 2>/dev/null | grep -v '^src/platform/' | grep -v '^tests/win32/programs/')
if [ -n "$bad" ]; then
  echo "check-seam: these files include platform headers outside src/platform/:"
  echo "$bad"
  status=1
fi

# The system calls (descriptors, processes) of the game and its tools. The
# tests and benchmarks stand in for the system themselves (a second process
# holding a lock, a file without permissions) and may.
sys=$(grep -rnE '#\s*include\s*<(unistd\.h|fcntl\.h|sys/|io\.h|process\.h)' src tools fuzz 2>/dev/null |
  grep -v '^src/platform/')
if [ -n "$sys" ]; then
  echo "check-seam: these files include the system's headers outside src/platform/:"
  echo "$sys"
  status=1
fi

# The layers, lowest first; a folder includes its own layer and those below:
# core <- platform <- content <- game <- render, audio <- frontend, mascot <- app
up=$(grep -rnE '^\s*#\s*include\s*"[a-z_]+/' src 2>/dev/null | awk -F: '
  BEGIN {
    r["core"] = 0; r["platform"] = 1; r["content"] = 2; r["game"] = 3
    r["render"] = 4; r["audio"] = 4; r["frontend"] = 5; r["mascot"] = 5; r["app"] = 6
  }
  {
    split($1, p, "/"); from = p[2]
    line = $0; sub(/^[^"]*"/, "", line); split(line, q, "/"); to = q[1]
    if (from == to || !(from in r) || !(to in r)) next
    if (r[to] >= r[from])
      printf "check-seam: %s:%s: %s/ may not include %s/ (layers: core <- platform <- content <- game <- render, audio <- frontend, mascot <- app)\n", $1, $2, from, to
  }')
if [ -n "$up" ]; then
  echo "$up"
  status=1
fi
[ $status -eq 0 ] && echo "check-seam: ok"
exit $status
