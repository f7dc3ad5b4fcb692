#!/usr/bin/env bash
# The Debian package as a user gets it: built from this build tree, its files and control
# fields, lintian, the desktop entry and metainfo validators; then unpacked into a temporary
# root, where the programs run and a private server is set up with the packaged script and
# the packaged demo company.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1"
build="$2"
id=org.sijallan.Sijallan
tmp="$(mktemp -d "${TMPDIR:-/tmp}/sijallan-package-test.XXXXXX")"
failures=0
cleanup() {
  [ -f "$tmp/root/usr/lib/sijallan/mariadb-instance.sh" ] && "$tmp/root/usr/lib/sijallan/mariadb-instance.sh" stop "$tmp/db" >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

deb="$("$source_dir/scripts/package.sh" "$build" "$tmp/out")" || { echo "FAIL: the package did not build" >&2; exit 1; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ "$(basename "$deb")" = "sijallan_${version}_$(dpkg --print-architecture).deb" ] || fail "package named $(basename "$deb")"

# Files: path, then x where it must be executable.
contents="$(dpkg-deb -c "$deb" | awk '{print $1, $NF}' | sed 's| \./| /|')"
while read -r path mode; do
  line="$(grep " $path\$" <<<"$contents")" || { fail "the package lacks $path"; continue; }
  [ "$mode" != x ] || [[ "$line" == -rwxr-xr-x* ]] || fail "$path is not executable: $line"
done <<FILES
/usr/bin/sijallan x
/usr/bin/sijallan-cli x
/usr/lib/sijallan/mariadb-instance.sh x
/usr/share/sijallan/demo/chart.csv -
/usr/share/sijallan/demo/entries.csv -
/usr/share/applications/$id.desktop -
/usr/share/metainfo/$id.metainfo.xml -
/usr/share/icons/hicolor/scalable/apps/$id.svg -
/usr/share/icons/hicolor/16x16/apps/$id.png -
/usr/share/icons/hicolor/48x48/apps/$id.png -
/usr/share/icons/hicolor/256x256/apps/$id.png -
/usr/share/man/man1/sijallan.1.gz -
/usr/share/man/man1/sijallan-cli.1.gz -
/usr/share/doc/sijallan/copyright -
/usr/share/doc/sijallan/changelog.gz -
/usr/share/doc/sijallan/guide.pdf -
FILES

# Control fields: a field, then what it must hold.
control="$(dpkg-deb -f "$deb")"
while IFS='|' read -r field expected; do
  value="$(dpkg-deb -f "$deb" "$field")"
  grep -qE -- "$expected" <<<"$value" || fail "$field is «$value», expected to match «$expected»"
done <<FIELDS
Package|^sijallan$
Version|^${version//./\\.}$
Depends|(^|, )libqt6widgets6( |,|$)
Depends|(^|, )libmariadb3( |,|$)
Depends|(^|, )mariadb-server(,|$)
Depends|(^|, )mariadb-client(,|$)
Depends|(^|, )qt6-qpa-plugins(,|$)
Depends|(^|, )fonts-noto-core(,|$)
Depends|(^|, )qt6-translations-l10n(,|$)
Recommends|(^|, )galera-4(,|$)
FIELDS

lintian --fail-on error "$deb" > "$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; fail "lintian reports errors"; }

dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/$id.metainfo.xml" > "$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log" >&2; fail "appstreamcli validate"; }
pdfinfo "$tmp/root/usr/share/doc/sijallan/guide.pdf" >/dev/null 2>&1 || fail "the guide is not a readable PDF"

bin="$tmp/root/usr/bin"
[ "$("$bin/sijallan-cli" words 5)" = "خمسة دينار لاغير" ] || fail "sijallan-cli words 5 from the unpacked root"
# Read whole first: grep -q leaves at its first match, and a help longer than one write would
# then end on a broken pipe.
grep -q '^Usage: sijallan-cli' <<<"$("$bin/sijallan-cli" --help)" || fail "sijallan-cli --help from the unpacked root"
grep -q '^Usage: sijallan' <<<"$("$bin/sijallan" --help)" || fail "sijallan --help from the unpacked root"
for page in sijallan sijallan-cli; do
  # The manual page says what --help says: every command of the help is in it.
  text="$(MANWIDTH=2000 man -l "$tmp/root/usr/share/man/man1/$page.1.gz" 2>&1)"
  "$bin/$page" --help | sed -n 's/^  \([a-z-][a-z-]*\).*/\1/p' | while read -r word; do
    grep -q -- "$word" <<<"$text" || echo "$page: $word"
  done | grep . && fail "the manual page of $page lacks what --help lists"
done

# A workstation's first start with the packaged pieces: the packaged script starts a private
# server, the packaged command line sets it up from the packaged demo company. One account
# added to the unpacked chart shows that the data came from the package, not the source tree.
chart="$tmp/root/usr/share/sijallan/demo/chart.csv"
echo "9,حساب من الحزمة,0,1" >> "$chart"
accounts=$(( $(wc -l < "$chart") - 1 ))
if port="$("$tmp/root/usr/lib/sijallan/mariadb-instance.sh" start "$tmp/db")"; then
  mkdir -p "$tmp/config"
  printf '%s\n' 127.0.0.1 sijallan 1 "" "$port" "" "db_password=PackageTest1" "scramble_key=4242" > "$tmp/config/info.txt"
  if log="$(SIJALLAN_OPERATOR_PASSWORD=secret "$bin/sijallan-cli" init --config-dir "$tmp/config" \
        --admin-socket "$tmp/db/mysqld.sock" --admin-user "$("$tmp/root/usr/lib/sijallan/mariadb-instance.sh" admin "$tmp/db")" \
        --operator "مدير" --private-instance 2>&1)"; then
    grep -q "chart of accounts: $accounts accounts" <<<"$log" || fail "init did not read the packaged chart: $log"
    grep -q "sample entries: [1-9]" <<<"$log" || fail "init wrote no sample entries: $log"
  else
    fail "sijallan-cli init from the unpacked root: $log"
  fi
else
  fail "the packaged mariadb-instance.sh did not start a server"
fi

if [ "$failures" -eq 0 ]; then echo "package test: all checks passed"; else echo "package test: $failures failed" >&2; fi
[ "$failures" -eq 0 ]
