#!/usr/bin/env bash
# Builds the source tree as a packager does (Release, in its own build directory), installs it
# into a scratch prefix and packages it. The manual page must be clean and carry the version, the
# installed tree and the package must hold the binary, the compressed manual page, the copyright
# file and the changelog, the install's own list of its files must survive a cpack, the binary
# must be stripped and hardened, and lintian (when present) must find no error and no warning. A second build in another directory, with the same
# SOURCE_DATE_EPOCH, must give the same package, and the binary must name neither directory.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 SOURCE_DIR BUILD_DIR VERSION" >&2
  exit 2
fi
source="$1"
build="$2"
version="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The release date, 2026-12-24 12:00 UTC, unless the caller gives another.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-1798113600}"
failures=0
check() {  # description, then the command that must succeed
  local what="$1"
  shift
  if ! "$@" >/dev/null 2>&1; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}
absent() {  # description, pattern, text: no line of the text may match
  if grep -E "$2" <<<"$3" >&2; then
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
  fi
}

package() {  # build directory, package directory: a Release build from scratch and its package
  rm -rf "$1"
  cmake -S "$source" -B "$1" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$1" -j "$(nproc)" >/dev/null
  (cd "$1" && cpack -G DEB -B "$2") >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
}
package "$build" "$scratch/package"

page="$build/doc/kestconv.1"
check "manual page header names kestconv $version" \
  grep -q "^\.TH KESTCONV 1 .* \"kestconv $version\"" "$page"
if command -v mandoc >/dev/null; then
  check "mandoc -Tlint finds nothing in the manual page" test -z "$(mandoc -Tlint "$page" 2>&1)"
else
  echo "mandoc not installed: the manual page is not linted" >&2
fi
for section in "EXIT STATUS" FILES DIAGNOSTICS; do
  check "manual page has $section" grep -q "^\.SH $section" "$page"
done
check "manual page lists File non trovato" grep -q "File non trovato" "$page"

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
check "installed binary" test -x "$prefix/bin/kestconv"
check "kestconv --version says kestconv $version" \
  test "$("$prefix/bin/kestconv" --version)" = "kestconv $version"
check "installed manual page is gzip" gzip -t "$prefix/share/man/man1/kestconv.1.gz"
check "installed copyright file" test -s "$prefix/share/doc/kestconv/copyright"
check "installed changelog is gzip" gzip -t "$prefix/share/doc/kestconv/changelog.gz"
check "changelog carries $version" zgrep -q "^kestconv ($version)" \
  "$prefix/share/doc/kestconv/changelog.gz"

# The list for uninstalling names what the install put in, even after cpack has run again in
# the same tree: only files under the prefix, and all of them.
(cd "$build" && cpack -G DEB -B "$scratch/package-again") >/dev/null 2>&1
installed="$(sort "$build/installed_files.txt")"
check "installed_files.txt lists the installed files and nothing else" \
  test "$installed" = "$(find "$prefix" -type f | sort)"

deb="$(ls "$scratch"/package/kestconv_"$version"_*.deb)"
info="$(dpkg-deb -I "$deb")"
contents="$(dpkg-deb -c "$deb")"
check "Section hamradio" grep -q "^ Section: hamradio$" <<<"$info"
check "Version $version" grep -q "^ Version: $version$" <<<"$info"
check "synopsis and extended description" \
  grep -Pzq '\n Description: [^\n]+\n  [^\n]+\n' <<<"$info"
for entry in "-rwxr-xr-x .* ./usr/bin/kestconv" \
  "-rw-r--r-- .* ./usr/share/man/man1/kestconv.1.gz" \
  "-rw-r--r-- .* ./usr/share/doc/kestconv/copyright" \
  "-rw-r--r-- .* ./usr/share/doc/kestconv/changelog.gz"; do
  check "package holds $entry" grep -q -- "^$entry$" <<<"$contents"
done
absent "every directory 0755" '^d' "$(grep -v '^drwxr-xr-x root/root ' <<<"$contents" || true)"

dpkg-deb -x "$deb" "$scratch/unpacked"
binary="$scratch/unpacked/usr/bin/kestconv"
sections="$(readelf -S -W "$binary")"
check "binary stripped" test -z "$(grep -E '\.symtab|\.debug_' <<<"$sections")"
check "binary is PIE" grep -q "Type: *DYN" <<<"$(readelf -h "$binary")"
check "full RELRO" grep -q "GNU_RELRO" <<<"$(readelf -l -W "$binary")"
check "immediate binding" grep -Eq "BIND_NOW|FLAGS_1.*NOW" <<<"$(readelf -d -W "$binary")"
check "fortified calls" grep -q "_chk@" <<<"$(readelf --dyn-syms -W "$binary")"
check "stack protector" grep -q "__stack_chk_fail" <<<"$(readelf --dyn-syms -W "$binary")"

second="$scratch/another directory/build"
package "$second" "$scratch/again"
again="$(ls "$scratch"/again/kestconv_"$version"_*.deb)"
sha256sum "$deb" "$again" | sed "s|$scratch/||" >&2
check "the same package from another build directory" cmp "$deb" "$again"
absent "no build or source directory in the binary" "$build|$second|$source" "$(strings -a "$binary")"

if command -v lintian >/dev/null; then
  report="$(lintian "$deb" 2>&1 || true)"
  absent "lintian errors and warnings" '^[EW]: ' "$report"
  absent "lintian hardening notes" 'hardening-no-' "$(lintian -I "$deb" 2>&1 || true)"
else
  echo "lintian not installed: the package is not checked by it" >&2
fi

if [ "$failures" -ne 0 ]; then
  echo "0 passed, $failures failed" >&2
  exit 1
fi
echo "1 passed, 0 failed"
