#!/usr/bin/env bash
# The Windows download: kestconv.exe imports only KERNEL32 and msvcrt, which every Windows has
# (everything else is linked in), and the zip holds the program, the licence, the README, the
# manual page as HTML and the sample log with its ADIF files.
set -euo pipefail
build="$1" objdump="$2" version="$3"
cmake --build "$build" --target kc_zip >/dev/null
status=0
imports="$("$objdump" -p "$build/kestconv.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)"
for dll in $imports; do
  case "$dll" in
    kernel32.dll | msvcrt.dll) ;;
    *) echo "kestconv.exe imports $dll, beyond KERNEL32 and msvcrt"; status=1 ;;
  esac
done
name="kestconv-$version-win64"
expected="$name/
$name/LICENSE.txt
$name/README.md
$name/examples/
$name/examples/CONTEST-ADIF3.ADI
$name/examples/CONTEST.ADI
$name/examples/CONTEST.LOG
$name/kestconv.exe
$name/kestconv.html"
held="$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' \
  "$build/$name.zip")"
if [ "$held" != "$expected" ]; then
  echo "the zip holds:"
  echo "$held"
  status=1
fi
exit $status
