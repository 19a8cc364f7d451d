#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it: what it holds, that its desktop
# entry, metadata and manual page pass their tools, what it depends on, and that the program
# unpacked from it runs (--version, init, check, and a first start from the desktop entry's
# command without a display).
#   tests/package/package_test.sh BUILD_DIR
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

deb=$(QORVAN_BUILD_DIR="$build" "$src/scripts/package.sh") || { echo "FAIL: scripts/package.sh" >&2; exit 1; }
version=$(sed -n 's/.*AppVersion = QStringLiteral("\([0-9.]*\)").*/\1/p' "$src/src/core/app/session.h")
[ "$(basename "$deb")" = "qorvan_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
[ "$(dirname "$deb")" = "$build" ] || fail "package written to $(dirname "$deb")"

# What the package holds.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' > "$work/contents"
for f in /usr/bin/qorvan \
         /usr/share/applications/cn.qorvan.Qorvan.desktop \
         /usr/share/metainfo/cn.qorvan.Qorvan.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/qorvan.svg \
         /usr/share/icons/hicolor/16x16/apps/qorvan.png \
         /usr/share/icons/hicolor/48x48/apps/qorvan.png \
         /usr/share/icons/hicolor/256x256/apps/qorvan.png \
         /usr/share/man/man1/qorvan.1.gz \
         /usr/share/doc/qorvan/copyright \
         /usr/share/doc/qorvan/changelog.gz; do
  grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
# Nothing of the build or the tests slips in.
if grep -E 'tests|bench|/Data/|\.a$|/include/' "$work/contents"; then fail "the package holds build files"; fi

# Its control fields: the version of the program, the libraries it links, what it needs besides.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "Architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6printsupport6 libqt6charts6 libsqlite3-0 libzint libxlsxwriter libsodium \
         liborcus python3-xlrd libc6 libqt6sql6-sqlite qt6-translations-l10n fonts-noto-cjk fonts-arphic-uming \
         fonts-wqy-microhei; do
  [[ "$depends" == *"$p"* ]] || fail "Depends lacks $p: $depends"
done

# Unpacked into a folder of its own, the files pass their validators.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/cn.qorvan.Qorvan.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Name=Qorvan进销存' "$desktop" || fail "desktop entry name"
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "desktop entry categories"
grep -qx 'Comment=小型商贸企业的采购、销售、库存与往来账管理' "$desktop" || fail "desktop entry comment"
grep -qx 'Icon=qorvan' "$desktop" || fail "desktop entry icon"
appstreamcli validate --no-net "$root/usr/share/metainfo/cn.qorvan.Qorvan.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/cn.qorvan.Qorvan.metainfo.xml" ||
  fail "metainfo names another version"
man_warnings=$(zcat "$root/usr/share/man/man1/qorvan.1.gz" | preconv | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$man_warnings" ] || fail "the manual page warns: $man_warnings"
zcat "$root/usr/share/man/man1/qorvan.1.gz" | grep -q "$version" || fail "the manual page names another version"
for verb in init check backup; do
  zcat "$root/usr/share/man/man1/qorvan.1.gz" | grep -q "fB$verb" || fail "the manual page lacks $verb"
done
for word in Unicode-DFS-2016 Apache-2.0 pinyintable.inc pinyinphrases.inc 'Android Pinyin IME' 'GONG Chen'; do
  grep -q "$word" "$root/usr/share/doc/qorvan/copyright" || fail "copyright lacks $word"
done
for size in 16 22 24 32 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/qorvan.png" | grep -q "$size x $size" ||
    fail "icon ${size}x${size} is not that size"
done

# The program from the package, with no display at all.
bin="$root/usr/bin/qorvan"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QORVAN_HOME TMPDIR="$work" \
        XDG_DATA_HOME="$work/xdg" "$@"; }
out=$(run "$bin" --version) || fail "--version exits $?"
[ "$out" = "Qorvan进销存软件 $version 单机版" ] || fail "--version says: $out"
run "$bin" init "$work/店" > "$work/out" || fail "init exits $?"
[ -f "$work/店/Data/db.edb" ] || fail "init made no book"
run "$bin" check --home "$work/店" > "$work/out" || fail "check of the new book: $(cat "$work/out")"
run "$bin" init --servr x > /dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option is not refused with 2"

# The desktop entry's command, as a desktop would start it: the first start of an installed
# program makes the user's book and says where (a box that waits for a person, so it is ended).
cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$cmd" ] || fail "the desktop entry runs $cmd, which the package lacks"
run env QT_QPA_PLATFORM=offscreen timeout 8 "$root/usr/bin/$cmd" 2> "$work/err"
status=$?
[ $status -eq 124 ] || fail "the program ended with $status instead of waiting: $(cat "$work/err")"
[ -f "$work/xdg/Qorvan进销存/Data/db.edb" ] || fail "the first start made no book in the user's folder"
grep -q "Qorvan进销存/Data/db.edb" "$work/err" || fail "the first start did not say where the book is"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $deb: all checks passed"
