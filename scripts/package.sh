#!/usr/bin/env bash
# Builds the Debian package from a build tree: OUTPUT_DIR/sijallan_VERSION_ARCH.deb, whose path
# it prints. Only the installed pieces are built (what is up to date is left alone).
#   package.sh [BUILD_DIR [OUTPUT_DIR]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${SIJALLAN_BUILD_DIR:-$root/build}}"
out="${2:-$build/package}"

[ -f "$build/CMakeCache.txt" ] || { "$root/scripts/deps.sh"; cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; }
targets=(sijallan sijallan-cli manpages)
for t in icons guide; do
  cmake --build "$build" --target help | grep "^$t:" >/dev/null && targets+=("$t")
done
cmake --build "$build" --target "${targets[@]}" >/dev/null

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }

stage="$(mktemp -d "${TMPDIR:-/tmp}/sijallan-package.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
pkg="$stage/root"
umask 022
DESTDIR="$pkg" cmake --install "$build" --prefix /usr --strip >/dev/null

doc="$pkg/usr/share/doc/sijallan"
gzip -9n "$pkg"/usr/share/man/man1/*.1
gzip -9nc "$root/packaging/changelog" > "$doc/changelog.gz"

# The libraries the programs link decide most of Depends; the rest are programs and files
# they reach at run time.
mkdir -p "$stage/debian"
printf 'Source: sijallan\n\nPackage: sijallan\nArchitecture: any\n' > "$stage/debian/control"
shlibs="$(cd "$stage" && dpkg-shlibdeps -O -e root/usr/bin/sijallan -e root/usr/bin/sijallan-cli 2>/dev/null |
          sed -n 's/^shlibs:Depends=//p')"
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }

mkdir -p "$pkg/DEBIAN"
(cd "$pkg" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$pkg/DEBIAN/md5sums"
homepage="$(sed -n 's/^set(SIJALLAN_HOMEPAGE "\(.*\)")$/\1/p' "$root/packaging/CMakeLists.txt")"
cat > "$pkg/DEBIAN/control" <<CONTROL
Package: sijallan
Version: $version
Architecture: $arch
Maintainer: Sijallan developers <developers@sijallan.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$pkg" | cut -f1)
Depends: $shlibs, mariadb-server, mariadb-client, qt6-qpa-plugins, fonts-noto-core, qt6-translations-l10n
Recommends: galera-4
Section: misc
Priority: optional
Homepage: $homepage
Description: general-ledger accounting for books kept in Arabic
 Sijallan keeps an organisation's books in Arabic, right to left
 throughout: a chart of accounts five levels deep, double-entry journal
 entries typed from the keyboard, ledgers, trial balances, the final
 statements and the fixed-asset register, amounts in dinars with three
 decimals.
 .
 Every company's books live in a MariaDB database of their own; many
 workstations work against one server or a Galera cluster. On its first
 start the program sets up a private server with a demo company.
 .
 This package holds the program, the command line sijallan-cli, the demo
 company, manual pages and the Arabic user's guide.
CONTROL

mkdir -p "$out"
deb="$out/sijallan_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$pkg" "$deb" >/dev/null
echo "$deb"
