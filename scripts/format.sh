#!/bin/sh
# make format: clang-format over the project's own sources (.clang-format).
# With --check it changes nothing and lists the files that are not formatted.
cd "$(dirname "$0")/.." || exit 1
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed (scripts/setup.sh --test installs it)"
  exit 1
fi
if [ "$1" = "--check" ]; then
  bad=""
  for f in $files; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
  done
  if [ -n "$bad" ]; then
    echo "format: these files are not formatted (run make format):"
    for f in $bad; do echo "  $f"; done
    exit 1
  fi
  echo "format: ok"
  exit 0
fi
echo "$files" | xargs clang-format -i
