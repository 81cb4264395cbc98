#!/usr/bin/env bash
# The release command, on the files that this machine's own compiler makes (the source tarball
# and the package for this architecture), run twice into one work folder: it gives those files,
# their SHA256SUMS verify, and the second run's sums are the first's. (The other packages and the
# zip are the same steps with another toolchain: tools/release makes them all.)
set -euo pipefail
source="$1" build="$2" version="$3"
git -C "$source" rev-parse -q --verify HEAD >/dev/null ||
  { echo "skipped: $source is not a git checkout"; exit 77; }
command -v lintian >/dev/null || { echo "skipped: lintian is not installed"; exit 77; }
arch="$(dpkg --print-architecture)"
for run in 1 2; do
  "$source/tools/release" --dist "$build/dist-$run" --work "$build/work" source "$arch"
done
expected="SHA256SUMS
kestconv-$version.tar.gz
kestconv_${version}_$arch.deb"
held="$(ls "$build/dist-1")"
[ "$held" = "$expected" ] || { printf 'dist holds:\n%s\n' "$held"; exit 1; }
(cd "$build/dist-1" && sha256sum --quiet -c SHA256SUMS)
cmp "$build/dist-1/SHA256SUMS" "$build/dist-2/SHA256SUMS"
echo "the same SHA256SUMS twice: $(sha256sum <"$build/dist-1/SHA256SUMS" | cut -c1-16)"
