# Makes the Debian package of a configured and built folder with CPack and moves it into a folder;
# prints its path. Sourced by tools/package.sh and tools/packagecheck.sh.
vorn_make_deb() {
    local build=$1 out=$2 staging
    staging=$(mktemp -d)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$staging" >&2
    mkdir -p "$out"
    local deb
    deb=$(ls "$staging"/*.deb)
    mv "$deb" "$out/"
    rm -rf "$staging"
    echo "$out/$(basename "$deb")"
}
