#!/usr/bin/env bash
# Installs the build into a scratch prefix and packages it: the binary and the manual page must
# be in both.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/kestconv"
test -s "$prefix/share/man/man1/kestconv.1"
man -l "$prefix/share/man/man1/kestconv.1" 2>/dev/null | grep -q "EXIT STATUS" ||
  grep -q '^.SH EXIT STATUS' "$prefix/share/man/man1/kestconv.1"
(cd "$build" && cpack -G DEB -B "$prefix/package" >/dev/null)
deb=$(ls "$prefix"/package/kestconv_*.deb)
contents=$(dpkg-deb -c "$deb")
grep -q './usr/bin/kestconv' <<<"$contents"
grep -q './usr/share/man/man1/kestconv.1' <<<"$contents"
echo "1 passed, 0 failed"
