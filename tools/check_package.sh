#!/usr/bin/env bash
# Builds the Debian package from a configured, built tree and checks it: its contents, that
# the unpacked programs convert the bundled example from their own tree, and lintian.
# Usage: tools/check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/tactiko_*.deb)
echo "package: $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/tactiko ./usr/bin/tactiko-brf ./usr/bin/tactiko-layout ./usr/share/tactiko/COMMAND.DAT ./usr/share/tactiko/CONFIG.DAT \
            ./usr/share/tactiko/TENJI.DAT ./usr/share/tactiko/HAN2NUM.DAT ./usr/share/tactiko/ZEN2NUM.DAT \
            ./usr/share/tactiko/ZEN2ZEN.DAT ./usr/share/man/man1/tactiko.1.gz ./usr/share/doc/tactiko/copyright; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
cd "$work"
cp "$build/hello.txt" hello.txt
env -u TACTIKO_DIR XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" \
  "$work/root/usr/bin/tactiko" /N hello.txt hello.bse >/dev/null
env -u TACTIKO_DIR XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" \
  "$work/root/usr/bin/tactiko" /R hello.bse back.txt >/dev/null
[ -s back.txt ] || { echo "the unpacked tactiko wrote no text"; exit 1; }
echo "unpacked programs converted hello.txt and back"

lintian --fail-on error "$deb"
echo "lintian: no error"
