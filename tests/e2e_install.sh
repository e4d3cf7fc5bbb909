#!/usr/bin/env bash
# Installs the build into a scratch root as a package would (prefix /usr, DESTDIR), checks
# that the program, its manual, the desktop entry, the MIME type and the icons are in
# place, that the manual's links all resolve inside it, and starts the installed program.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/kazaru libexec/kazaru/kazaru libexec/kazaru/kazaru-window.so libexec/kazaru/libkazaru-core.so share/kazaru/help/index.html share/kazaru/help/style.css \
         share/applications/kazaru.desktop share/mime/packages/kazaru.xml; do
  [ -e "$usr/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/kazaru.png" ] || fail "no ${size}px icon"
done
grep -qx 'Exec=kazaru %f' "$usr/share/applications/kazaru.desktop" || fail "desktop entry does not start kazaru"
grep -qx 'MimeType=application/x-kazaru-design;' "$usr/share/applications/kazaru.desktop" || fail "desktop entry without the design type"
grep -q 'pattern="\*.kzru"' "$usr/share/mime/packages/kazaru.xml" || fail "MIME type without *.kzru"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$usr/share/applications/kazaru.desktop"; fi

# The program looks for help/ beside its real location, which bin/kazaru leads to.
real=$(readlink -f "$usr/bin/kazaru")
[ "$real" = "$(readlink -f "$usr/libexec/kazaru/kazaru")" ] || fail "bin/kazaru leads to $real"
[ -f "$(dirname "$real")/help/index.html" ] || fail "no help/index.html beside the installed executable"

# Every page of the manual is reachable from the contents, every link and anchor resolves,
# and nothing is fetched from outside.
help=$usr/share/kazaru/help
for page in "$help"/*.html; do
  name=$(basename "$page")
  [ "$name" = index.html ] || grep -q "href=\"$name\"" "$help/index.html" || fail "$name is not in the contents"
  if grep -qiE '(src|href)="(https?:)?//' "$page"; then fail "$name loads something from outside"; fi
  for link in $(grep -oE 'href="[^"]*"' "$page" | sed -E 's/^href="(.*)"$/\1/' | grep -v '^mailto:'); do
    file=${link%%#*}; anchor=${link#"$file"}; anchor=${anchor#\#}
    target=$help/${file:-$name}
    [ -f "$target" ] || fail "$name links to missing $file"
    [ -z "$anchor" ] || grep -q "id=\"$anchor\"" "$target" || fail "$name links to missing anchor $link"
  done
done

# The installed program starts and paints with private folders.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen timeout 60 "$usr/bin/kazaru" --quit-after-paint || fail "installed kazaru exited with $?"
[ -f "$XDG_DATA_HOME/Kazaru/KZRU.INI" ] || [ -d "$XDG_DATA_HOME/Kazaru/Rireki" ] || fail "the installed program made no data folder"
echo "install: ok"
