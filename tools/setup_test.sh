#!/usr/bin/env bash
# The set-up script on a machine that has nothing (an empty root, a PATH of a fake apt-get
# that notes its calls) and on this one.
set -uo pipefail
setup=$(cd "$(dirname "$0")" && pwd)/setup.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bad=0
check() {  # check ok|"" TEXT: the outcome of the test just made, and what it is
  if [[ $1 == ok ]]; then echo "ok   $2"; else echo "FAIL $2"; bad=1; fi
}

# A bare machine: no compiler, no headers, no dictionary; only bash, env and apt-get.
mkdir -p "$work/root" "$work/bin"
printf '#!%s\necho "$*" >>"$APT_LOG"\n' "$(command -v bash)" >"$work/bin/apt-get"
chmod +x "$work/bin/apt-get"
ln -s "$(command -v env)" "$work/bin/env"
bare() { APT_LOG=$work/apt.log SETUP_ROOT=$work/root PATH=$work/bin "$(command -v bash)" "$setup" "$@"; }

out=$(bare --dry-run)
[[ $out == *"installing cmake g++ make libc-bin gzip libgtest-dev libedit-dev libexpat1-dev nlohmann-json3-dev libvterm-dev libmecab-dev mecab unidic-mecab man-db" ]] &&
  [[ ! -e $work/apt.log ]]
check "$([[ $? == 0 ]] && echo ok)" "a dry run on a bare machine names every package and installs none: $out"

if (( EUID != 0 )); then
  echo "skip the install on a bare machine: apt-get needs root, and this test has no sudo"
else
bare >/dev/null
[[ $(head -1 "$work/apt.log") == update ]] &&
  [[ $(sed -n 2p "$work/apt.log") == "install -y cmake g++ make libc-bin gzip libgtest-dev libedit-dev libexpat1-dev nlohmann-json3-dev libvterm-dev libmecab-dev mecab unidic-mecab man-db" ]]
check "$([[ $? == 0 ]] && echo ok)" "on a bare machine apt-get updates and installs them: $(tr '\n' '|' <"$work/apt.log")"
fi

rm -f "$work/apt.log"
out=$(bare --tests --dry-run)
[[ $out == *" man-db strace libxml2-utils chromium poppler-utils python3-html5lib" ]]
check "$([[ $? == 0 ]] && echo ok)" "--tests adds the programs the tests drive: $out"

out=$(bare --ci --dry-run)
[[ $out == *" man-db strace libxml2-utils chromium poppler-utils python3-html5lib clang libclang-rt-14-dev dpkg-dev lintian" ]]
check "$([[ $? == 0 ]] && echo ok)" "--ci adds those and what CI uses: $out"

bare --bogus >/dev/null 2>&1
check "$([[ $? == 2 ]] && echo ok)" "an unknown option is refused"

# This machine, as the README's commands find it: when all is there, nothing is installed.
if out=$("$setup" --tests --dry-run) && [[ $out == "setup: everything needed is installed" ]]; then
  check ok "this machine needs nothing"
else
  echo "skip this machine: it lacks packages ($out)"
fi
exit $bad
