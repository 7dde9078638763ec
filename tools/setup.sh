#!/usr/bin/env bash
# Installs, with apt-get, what this machine lacks to build TACTIKO; with --tests also the
# programs its tests drive (strace, xmllint, a browser, a PDF page count, an HTML5 parser), so
# that none of them skips; with --ci also what CI adds (the fuzz targets, the package checks).
# Nothing is done when everything is there. --dry-run only prints what it would install.
# SETUP_ROOT (for its own test) is put before every file it looks for.
# Usage: tools/setup.sh [--tests] [--ci] [--dry-run]
set -euo pipefail

ci=0
tests=0
dry=0
for arg in "$@"; do
  case $arg in
    --ci) ci=1; tests=1 ;;
    --tests) tests=1 ;;
    --dry-run) dry=1 ;;
    *) echo "tools/setup.sh: unknown option $arg (give --tests, --ci or --dry-run)" >&2; exit 2 ;;
  esac
done
root=${SETUP_ROOT:-}

need=()
want_command() { command -v "$1" >/dev/null 2>&1 || need+=("$2"); }
want_file() { [ -f "$root$1" ] || need+=("$2"); }

want_command cmake cmake
want_command g++ g++
want_command make make
want_command iconv libc-bin
want_command gzip gzip
want_file /usr/include/gtest/gtest.h libgtest-dev
want_file /usr/include/histedit.h libedit-dev
want_file /usr/include/expat.h libexpat1-dev
want_file /usr/include/nlohmann/json.hpp nlohmann-json3-dev
want_file /usr/include/vterm.h libvterm-dev
want_file /usr/include/mecab.h libmecab-dev
want_command mecab mecab
want_file /var/lib/mecab/dic/unidic/dicrc unidic-mecab
want_command man man-db
if (( tests )); then
  want_command strace strace
  want_command xmllint libxml2-utils
  # The print preview's tests: a real browser, a PDF page count and an HTML5 parse.
  want_command chromium chromium
  want_command pdfinfo poppler-utils
  want_file /usr/lib/python3/dist-packages/html5lib/__init__.py python3-html5lib
fi
if (( ci )); then
  want_command clang++ clang
  compgen -G "$root/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    need+=(libclang-rt-14-dev)
  want_command dpkg-shlibdeps dpkg-dev
  want_command lintian lintian
fi

if [ ${#need[@]} -eq 0 ]; then
  echo "setup: everything needed is installed"
  exit 0
fi
echo "setup: installing ${need[*]}"
(( dry )) && exit 0
sudo=()
if (( EUID != 0 )); then
  command -v sudo >/dev/null 2>&1 || { echo "setup: run as root, or install sudo: apt-get needs root" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
