#!/usr/bin/env bash
# Makes the Debian package of a built folder (build-test unless given) and checks it: the files it
# must hold and nothing else (nothing of the build folder), its version and dependencies, no
# maintainer scripts, stripped binaries and gzip -9n files, then lintian (no errors), the software
# centre's metadata, the desktop entry, the MIME types as a file manager sees them and the manual
# page, which must name every switch of the usage.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
source tools/makedeb.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

deb=$(vorn_make_deb "$build" "$work")
version=$("$build/app/vorn" --version | sed -n 's/^vorn //p')
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "vorn_${version}_${arch}.deb" ] || fail "$(basename "$deb") is not vorn_${version}_${arch}.deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

echo "== the package's contents"
dpkg-deb -c "$deb"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
id=io.github.vorn.Vorn
{
    printf '%s\n' usr/bin/vorn "usr/$libdir/vorn/vorn_pdfoutline.so" "usr/$libdir/vorn/vorn_printing.so" \
        "usr/$libdir/vorn/vorn_svgwriter.so" \
        usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
        usr/share/icons/hicolor/scalable/apps/vorn.svg \
        usr/share/icons/hicolor/scalable/mimetypes/application-x-vorn-section.svg \
        usr/share/icons/hicolor/scalable/mimetypes/application-x-vorn-road.svg \
        usr/share/mime/packages/vorn.xml usr/share/thumbnailers/vorn.thumbnailer \
        usr/share/man/man1/vorn.1.gz usr/share/doc/vorn/copyright usr/share/doc/vorn/changelog.gz
    # The guide and the example road are installed as their folders hold them.
    (cd resources && find help examples -type f) | sed "s|^|usr/share/vorn/|"
} | sort > "$work/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort > "$work/held"
missing=$(comm -23 "$work/expected" "$work/held")
extra=$(comm -13 "$work/expected" "$work/held")
[ -z "$missing" ] || fail "missing from the package: $missing"
[ -z "$extra" ] || fail "not ours to ship: $extra"

control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "the control archive holds more than control and md5sums: $control"
depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-arphic-uming qt6-translations-l10n libqt6widgets6 libqt6printsupport6 libqt6svg6 libqpdf; do
    [[ "$depends" == *"$p"* ]] || fail "Depends lacks $p: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for binary in usr/bin/vorn "usr/$libdir/vorn/vorn_pdfoutline.so" "usr/$libdir/vorn/vorn_printing.so" \
    "usr/$libdir/vorn/vorn_svgwriter.so"; do
    file -b "$root/$binary" | grep -q ', stripped' || fail "$binary is not stripped"
done
for gz in usr/share/man/man1/vorn.1.gz usr/share/doc/vorn/changelog.gz; do
    # gzip -9n: best compression (extra flags 2), no file name (flag 8) and no time stamp.
    header=$(od -An -tu1 -N10 "$root/$gz" | tr -s ' ')
    read -r _ _ _ flags m1 m2 m3 m4 xfl _ <<<"$header"
    [ "$((flags & 8))" -eq 0 ] && [ "$m1$m2$m3$m4" = 0000 ] && [ "$xfl" -eq 2 ] \
        || fail "$gz is not compressed with gzip -9n"
done

echo "== lintian"
lintian --display-info --pedantic "$deb" | tee "$work/lintian" || true
if grep -q '^E:' "$work/lintian"; then fail "lintian found errors"; fi

echo "== appstreamcli validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$id.desktop"

echo "== the MIME types"
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/vorn.xml" "$work/mime/packages/"
XDG_DATA_DIRS="$work" update-mime-database "$work/mime" 2>"$work/mime.err"
[ ! -s "$work/mime.err" ] || fail "update-mime-database: $(cat "$work/mime.err")"
# A file manager's view: each file by its name, and a road renamed without .vrd by its content.
vrn=$(ls fuzz/corpus/*.vrn | head -1)
cp "$vrn" "$work/section.vrn"
cp resources/examples/road.vrd "$work/road.vrd"
cp resources/examples/road.vrd "$work/road-without-its-suffix"
printf '{"format": "other"}\n' > "$work/other.json"
while read -r name type; do
    found=$(XDG_DATA_DIRS="$work:/usr/share" gio info -a standard::content-type "$work/$name" | sed -n 's/^ *standard::content-type: //p')
    [ "$found" = "$type" ] || fail "$name is taken as $found, not $type"
done <<TYPES
section.vrn application/x-vorn-section
road.vrd application/x-vorn-road
road-without-its-suffix application/x-vorn-road
other.json application/json
TYPES

echo "== the manual page"
zcat "$root/usr/share/man/man1/vorn.1.gz" > "$work/vorn.1"
groff -ww -man -Tutf8 "$work/vorn.1" 2>"$work/groff.err" >/dev/null
[ ! -s "$work/groff.err" ] || fail "groff: $(cat "$work/groff.err")"
MANWIDTH=80 man --warnings -l "$work/vorn.1" 2>"$work/man.err" >/dev/null
[ ! -s "$work/man.err" ] || fail "man: $(cat "$work/man.err")"
# Every switch the usage names has its place in the page.
MANWIDTH=200 man -l "$work/vorn.1" 2>/dev/null | col -b > "$work/vorn.txt"
for switch in $("$build/app/vorn" --help | grep -o -- '--\?[a-z][a-z-]*' | grep '^-' | sort -u); do
    grep -qE -- "(^|[^a-z-])$switch([^a-z-]|\$)" "$work/vorn.txt" || fail "the manual page lacks $switch"
done
echo "== the package is sound"
