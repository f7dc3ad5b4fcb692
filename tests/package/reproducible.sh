#!/usr/bin/env bash
# Builds the Debian package twice in two folders and compares what the packages hold: the
# programs byte for byte, then every other file. The first package comes from BUILD_DIR when one
# is given (a build of SOURCE_DIR), else from a copy of the committed source; the second always
# from another copy, in a folder of another name and depth, built afresh without ccache, so that
# no object of one build is reused by the other. Not part of the test run: a whole build.
#   reproducible.sh [SOURCE_DIR [BUILD_DIR]]
set -euo pipefail
source_dir="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/sijallan-repro.XXXXXX")"
trap 'rm -rf "$work"' EXIT

package() {   # SOURCE BUILD NAME
  CCACHE_DISABLE=1 "$1/scripts/package.sh" "$2" "$work/$3-deb" >/dev/null
  dpkg-deb -x "$work/$3-deb"/sijallan_*.deb "$work/$3-root"
}
fresh() {     # FOLDER NAME
  mkdir -p "$work/$1"
  git -C "$source_dir" archive HEAD | tar -x -C "$work/$1"
  cmake -S "$work/$1" -B "$work/$1/build-$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSIJALLAN_BUILD_TESTS=OFF -DSIJALLAN_BUILD_BENCH=OFF >/dev/null
  package "$work/$1" "$work/$1/build-$2" "$2"
}

if [ -n "${2:-}" ]; then package "$source_dir" "$(cd "$2" && pwd)" a; else fresh a/src a; fi
fresh b/a-longer/path/sijallan-source b

status=0
for program in usr/bin/sijallan usr/bin/sijallan-cli; do
  if cmp -s "$work/a-root/$program" "$work/b-root/$program"; then
    echo "same: $program ($(sha256sum < "$work/a-root/$program" | cut -c1-16))"
  else
    echo "DIFFERENT: $program"; status=1
  fi
done
if diff -r "$work/a-root" "$work/b-root" >/dev/null; then
  echo "same: every installed file"
else
  diff -rq "$work/a-root" "$work/b-root" || true
  status=1
fi
if cmp -s "$work"/a-deb/sijallan_*.deb "$work"/b-deb/sijallan_*.deb; then echo "same: the .deb"; else echo "the .deb files differ"; fi
exit "$status"
