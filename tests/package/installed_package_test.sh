#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and starts the
# installed program there with a fresh HOME. The first start must create the
# per-user program folder from the package's defaults, with the settings and
# version records and the data folder, while the installed files stay untouched.
# Usage: installed_package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
program=
cleanup() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/solvendix_*.deb)

depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6charts6 libqt6opengl6 \
              fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends ohne $needed: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
for file in bin/solvendix bin/solvendix-cli share/solvendix/PZF.dat share/solvendix/Solvendix.hlp \
            share/applications/solvendix.desktop share/icons/hicolor/scalable/apps/solvendix.svg \
            share/icons/hicolor/16x16/apps/solvendix.png share/icons/hicolor/48x48/apps/solvendix.png \
            share/icons/hicolor/256x256/apps/solvendix.png share/man/man1/solvendix-cli.1.gz; do
  [ -s "$root/usr/$file" ] || fail "im Paket fehlt /usr/$file"
done
desktop-file-validate "$root/usr/share/applications/solvendix.desktop" || fail "desktop-file-validate"
gzip -t "$root/usr/share/man/man1/solvendix-cli.1.gz" || fail "Handbuchseite"
cmp -s "$root/usr/share/solvendix/PZF.dat" "$build/packaging/defaults/PZF.dat" || fail "PZF.dat im Paket"

installed_before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
home=$scratch/home
work=$scratch/cwd
mkdir -p "$home" "$work"
folder=$home/.local/share/solvendix
(cd "$work" && exec env -u SOLVENDIX_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
   "$root/usr/bin/solvendix" >"$scratch/program.log" 2>&1) &
program=$!
for _ in $(seq 1 300); do
  [ -s "$folder/Solvendix.ini" ] && [ -s "$folder/Version.dat" ] && [ -d "$folder/SolvendixDaten" ] && break
  kill -0 "$program" 2>/dev/null || { cat "$scratch/program.log"; fail "das Programm endete beim Start"; }
  sleep 0.1
done
[ -s "$folder/Solvendix.ini" ] || { cat "$scratch/program.log"; fail "keine Einstellungsdatei in $folder"; }
[ -s "$folder/Version.dat" ] || fail "keine Versionsdatei in $folder"
[ -d "$folder/SolvendixDaten" ] || fail "kein Datenverzeichnis in $folder"
cmp -s "$folder/PZF.dat" "$root/usr/share/solvendix/PZF.dat" || fail "PZF.dat nicht aus dem Paket"
cmp -s "$folder/Solvendix.hlp" "$root/usr/share/solvendix/Solvendix.hlp" || fail "Hilfedatei nicht aus dem Paket"
kill -0 "$program" 2>/dev/null || { cat "$scratch/program.log"; fail "das Programm lief nicht weiter"; }

# The command-line tool of the package reads the same folder.
"$root/usr/bin/solvendix-cli" --program-folder "$folder" check >"$scratch/check.log" 2>&1 ||
  { cat "$scratch/check.log"; fail "solvendix-cli check"; }

[ -z "$(ls -A "$work")" ] || fail "das Programm schrieb in den aktuellen Ordner: $(ls -A "$work")"
installed_after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[ "$installed_before" = "$installed_after" ] || fail "das Programm schrieb in die installierten Dateien"
echo "Paket $(basename "$deb"): installiert, erster Start legte $folder an."
