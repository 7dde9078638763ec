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
kana=$(ls "$work"/out/tactiko-kana_*.deb 2>/dev/null || true)
echo "packages: $(basename "$deb") ${kana:+$(basename "$kana")}"

# The packages take the product version, which the banner and every --version print.
version=$(sed -n 's/^project(tactiko VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
for package in $deb $kana; do
  [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || { echo "$(basename "$package") is not version $version"; exit 1; }
done
"$build/tactiko" --version | grep -q "Version $version" || { echo "the banner does not say Version $version"; exit 1; }

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/tactiko ./usr/bin/tactiko-brf ./usr/bin/tactiko-layout ./usr/bin/tactiko-find ./usr/bin/tactiko-diff ./usr/bin/tactiko-check \
            ./usr/bin/tactiko-edit ./usr/share/man/man1/tactiko-edit.1.gz \
            ./usr/share/man/man1/tactiko-brf.1.gz ./usr/share/man/man1/tactiko-layout.1.gz \
            ./usr/share/tactiko/COMMAND.DAT ./usr/share/tactiko/CONFIG.DAT \
            ./usr/share/tactiko/TENJI.DAT ./usr/share/tactiko/HAN2NUM.DAT ./usr/share/tactiko/ZEN2NUM.DAT \
            ./usr/share/tactiko/ZEN2ZEN.DAT ./usr/share/man/man1/tactiko.1.gz ./usr/share/man/man1/tactiko-find.1.gz \
            ./usr/share/man/man1/tactiko-diff.1.gz ./usr/share/man/man1/tactiko-check.1.gz ./usr/share/doc/tactiko/copyright; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done

if [ -n "$kana" ]; then
  kana_contents=$(dpkg-deb --contents "$kana")
  for path in ./usr/bin/tactiko-kana ./usr/share/tactiko/KANA.DAT ./usr/share/man/man1/tactiko-kana.1.gz \
              ./usr/share/doc/tactiko-kana/copyright; do
    grep -q " $path\$" <<<"$kana_contents" || { echo "missing from the kana package: $path"; exit 1; }
  done
  dpkg-deb -f "$kana" Depends | grep -q unidic-mecab || { echo "tactiko-kana does not depend on unidic-mecab"; exit 1; }
fi

dpkg-deb -x "$deb" "$work/root"
[ -z "$kana" ] || dpkg-deb -x "$kana" "$work/root"
cd "$work"
cp "$build/hello.txt" hello.txt
env -u TACTIKO_DIR XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" \
  "$work/root/usr/bin/tactiko" /N hello.txt hello.bse >/dev/null
env -u TACTIKO_DIR XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" \
  "$work/root/usr/bin/tactiko" /R hello.bse back.txt >/dev/null
[ -s back.txt ] || { echo "the unpacked tactiko wrote no text"; exit 1; }
echo "unpacked programs converted hello.txt and back"
env -u TACTIKO_DIR "$work/root/usr/bin/tactiko-find" -c =1. hello.bse >/dev/null || [ $? -eq 1 ] ||
  { echo "the unpacked tactiko-find could not search"; exit 1; }
env -u TACTIKO_DIR "$work/root/usr/bin/tactiko-diff" hello.bse hello.bse >/dev/null ||
  { echo "the unpacked tactiko-diff did not find a file equal to itself"; exit 1; }
env -u TACTIKO_DIR "$work/root/usr/bin/tactiko-check" --quiet hello.bse >/dev/null || [ $? -eq 1 ] ||
  { echo "the unpacked tactiko-check could not check the example"; exit 1; }
echo "unpacked tactiko-find, tactiko-diff and tactiko-check read the example"
[ "$("$work/root/usr/bin/tactiko-edit" --version)" = "tactiko-edit (TACTIKO) $version" ] || { echo "the unpacked tactiko-edit gave no version"; exit 1; }
if [ -n "$kana" ]; then
  printf '今日は晴れです。\n' > kana.txt
  env -u TACTIKO_DIR XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" \
    "$work/root/usr/bin/tactiko-kana" -e utf8 kana.txt kana-out.txt 2>/dev/null
  [ -s kana-out.txt ] || { echo "the unpacked tactiko-kana wrote nothing"; exit 1; }
  echo "unpacked tactiko-kana converted a sentence"
fi

lintian --fail-on error "$deb" $kana
echo "lintian: no error"
