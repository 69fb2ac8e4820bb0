#!/bin/sh
# make deb: the Debian package, built by debhelper (debian/) from a copy of the
# sources in OUT/src, so that nothing of the build lands beside the checkout.
# Leaves OUT/tabiwaru_VERSION_ARCH.deb and fails on lintian's errors.
#   scripts/deb.sh OUT [JOBS]
set -e
out=$(realpath -m "$1")
jobs=${2:-4}
here=$(cd "$(dirname "$0")/.." && pwd)
# The package's version is the project's: debian/changelog names it.
project=$(sed -n 's/^project(tabiwaru VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
packaged=$(cd "$here" && dpkg-parsechangelog -S Version)
[ "$project" = "$packaged" ] || { echo "deb: debian/changelog is at $packaged, the project at $project"; exit 1; }
rm -rf "$out/src"
mkdir -p "$out/src/tabiwaru"
# The files git knows of, committed or not, less the ignored ones (a file
# deleted but not yet committed is passed over).
(cd "$here" && git ls-files -z --cached --others --exclude-standard |
  tar -c --null --ignore-failed-read -T - 2>/dev/null) | tar -x -C "$out/src/tabiwaru"
cd "$out/src/tabiwaru"
DEB_BUILD_OPTIONS="parallel=$jobs nocheck" dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1 || {
  tail -40 "$out/build.log"
  echo "deb: dpkg-buildpackage failed (the whole log: $out/build.log)"
  exit 1
}
rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
mv "$out"/src/*.deb "$out"/src/*.buildinfo "$out"/src/*.changes "$out"/
deb=$(ls "$out"/tabiwaru_*.deb | grep -v dbgsym)
lintian --fail-on error --tag-display-limit 0 "$out"/*.changes
echo "deb: $deb"
