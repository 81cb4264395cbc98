#!/usr/bin/env bash
# The Windows download: kestconv.exe imports only KERNEL32 and msvcrt, which every Windows has
# (everything else is linked in); the zip holds the program, the licence, a README for Windows
# with CR LF line ends whose paths are the zip's own, the manual page of the Windows program as
# HTML and the sample log with its ADIF files.
set -euo pipefail
build="$1" objdump="$2" version="$3"
cmake --build "$build" --target kc_zip >/dev/null
status=0
fail() {
  echo "$1"
  status=1
}
imports="$("$objdump" -p "$build/kestconv.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)"
for dll in $imports; do
  case "$dll" in
    kernel32.dll | msvcrt.dll) ;;
    *) fail "kestconv.exe imports $dll, beyond KERNEL32 and msvcrt" ;;
  esac
done
name="kestconv-$version-win64"
zip="$build/$name.zip"
expected="$name/
$name/LICENSE.txt
$name/README.txt
$name/examples/
$name/examples/CONTEST-ADIF3.ADI
$name/examples/CONTEST.ADI
$name/examples/CONTEST.LOG
$name/kestconv.exe
$name/kestconv.html"
member() { python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' "$zip" "$1"; }
held="$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")"
[ "$held" = "$expected" ] || fail "the zip holds:
$held"

lines="$(member "$name/README.txt" | tr -cd '\n' | wc -c)"
ends="$(member "$name/README.txt" | grep -c $'\r$' || true)"
last="$(member "$name/README.txt" | tail -c 2 | od -An -tx1 | tr -d ' ')"
[ "$lines" -gt 50 ] && [ "$ends" -eq "$lines" ] && [ "$last" = 0d0a ] ||
  fail "README.txt: $ends of $lines lines end with CR LF"
text="$(member "$name/README.txt" | tr -d '\r')"
for part in cmd PowerShell "Windows Terminal" "double click" "beside the log" UTF-16 \
  "%ERRORLEVEL%" '$LASTEXITCODE' -1073741510 "Ctrl+Break" kestconv.html /?; do
  [[ "$text" == *"$part"* ]] || fail "README.txt does not say $part"
done
# Every path it names in the unpacked folder is one the zip unpacks to.
paths="$(grep -o 'C:\\Tools\\[^ "]*\|^    '"$name"'\\[^ ]*' <<<"$text" | sed 's/^ *//; s/^C:\\Tools\\//' |
  tr '\\' '/' | sort -u)"
[ -n "$paths" ] || fail "README.txt names no path in the zip"
for path in $paths; do
  grep -qxF "$path" <<<"$held" || fail "README.txt names $path, which the zip does not hold"
done

manual="$(member "$name/kestconv.html" | tr -s ' \n' '  ')"
for part in "<html" -1073741510 "Ctrl+Break" "double click" "kestconv.exe" "Periferica non disponibile"; do
  [[ "$manual" == *"$part"* ]] || fail "kestconv.html does not say $part"
done
for linux in SIGINT SIGTERM "as 130" "from and to UTF-8" "man kestconv" "background of a shell"; do
  [[ "$manual" != *"$linux"* ]] || fail "kestconv.html, the Windows manual, speaks of $linux"
done
exit $status
