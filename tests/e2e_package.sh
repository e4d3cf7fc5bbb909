#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, installs it with apt into a clean Debian 12
# (minbase) root, so that apt resolves exactly the package's declared dependencies, and
# runs the installed program there: version, first paint, PDF export, desktop integration
# and fonts.
#
#   tests/e2e_package.sh BUILD_DIR          (root; debootstrap; the Debian mirror)
#
# The root is made in BUILD_DIR/tests/e2e_package/work and removed at the end; the .debs
# debootstrap and apt download are kept beside it in cache/, so a later run fetches only the
# archive's index and what changed. Everything is mounted in a private mount and PID
# namespace: when the namespace ends, its mounts and any process left in the root end with
# it. The same script runs the checks inside the root (--in-root).
set -euo pipefail

t_start=$(date +%s)
t_phase=$t_start
phase() { local now; now=$(date +%s); printf '[%4ds] %-44s %4ds\n' $((now - t_start)) "$1" $((now - t_phase)); t_phase=$now; }
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# Inside the root: install the package as a user would, then run what it installed.
in_root() {
  local version=$1 t=/kazaru-test
  export DEBIAN_FRONTEND=noninteractive
  # apt uses the indexes debootstrap fetched: the same moment of the archive.
  apt-get install -y -q --no-install-recommends "$t"/kazaru_*.deb >"$t/apt.log" 2>&1 \
    || { cat "$t/apt.log"; fail "apt could not install the package with its dependencies"; }
  apt-get autoclean -q >/dev/null
  echo "$(grep -c '^Setting up ' "$t/apt.log" || true) packages set up"
  phase "apt-get install ./kazaru_*.deb"

  for f in /usr/share/applications/kazaru.desktop /usr/share/mime/packages/kazaru.xml \
           /usr/share/icons/hicolor/48x48/apps/kazaru.png /usr/share/icons/hicolor/48x48/mimetypes/application-x-kazaru-design.png \
           /usr/share/kazaru/help/index.html; do
    [ "$(dpkg -S "$f" 2>/dev/null | cut -d: -f1)" = kazaru ] || fail "$f is not installed by the package"
  done

  # What the program loads at run time, out of sight of dpkg-shlibdeps: the desktop's
  # platform, the JPEG reader (mizuhiki pictures), CUPS printing, Qt's Japanese strings.
  local plugins
  plugins=$(echo /usr/lib/*/qt6/plugins)
  for f in "$plugins"/platforms/libqxcb.so "$plugins"/imageformats/libqjpeg.so \
           "$plugins"/printsupport/libcupsprintersupport.so; do
    [ -f "$f" ] || fail "$f is missing"
    ! ldd "$f" | grep 'not found' || fail "$f lacks libraries"
  done
  [ -f /usr/share/qt6/translations/qtbase_ja.qm ] || fail "Qt's Japanese translation is missing"

  # The fonts the package depends on, reached through the program's own alias rules.
  if command -v fc-match >/dev/null; then
    printf '<fontconfig><include>/etc/fonts/fonts.conf</include><include>%s</include></fontconfig>\n' \
      "$t/kazaru-fonts.conf" >"$t/fonts.conf"
    local family
    family=$(FONTCONFIG_FILE=$t/fonts.conf fc-match -f '%{family[0]}' 'ＭＳ 明朝')
    [ "$family" = IPAexMincho ] || fail "ＭＳ 明朝 matches $family, not IPAexMincho"
    echo "fc-match: ＭＳ 明朝 → $family"
  else
    echo "fc-match is not in the root: the font match is not checked here"
  fi

  cd "$t"
  export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 CUPS_SERVER=/nonexistent/kazaru-no-cups.sock
  export XDG_DATA_HOME=$t/data XDG_CONFIG_HOME=$t/config XDG_RUNTIME_DIR=$t/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  local out
  out=$(timeout 60 /usr/bin/kazaru --version 2>&1) || fail "kazaru --version exited with $?: $out"
  [ "$out" = "Kazaru $version" ] || fail "kazaru --version printed '$out', not 'Kazaru $version'"
  timeout 120 /usr/bin/kazaru --quit-after-paint || fail "kazaru --quit-after-paint exited with $?"
  phase "kazaru --version, --quit-after-paint"

  # A small design: UTF-8 with a byte-order mark, CR LF lines, A4 printer settings beside it.
  { printf '\xef\xbb\xbf'
    printf '%s\r\n' KZRUDT MIZCMB1 'TXTOMT御祝' 'NAMEMJ山田太郎' 'FLDDATPaintBoxEL1,"@ＭＳ 明朝",48,0,60,510,1,0,0,"御祝"'
  } >design.kzru
  out=$(timeout 120 /usr/bin/kazaru --export-pdf out.pdf design.kzru 2>&1) || fail "kazaru --export-pdf exited with $?: $out"
  [ -z "$out" ] || echo "kazaru --export-pdf said: $out"
  [ "$(head -c 5 out.pdf)" = %PDF- ] || fail "the export is not a PDF"
  [ "$(stat -c %s out.pdf)" -gt 20000 ] || fail "the PDF has only $(stat -c %s out.pdf) bytes"
  phase "kazaru --export-pdf"
}

if [ "${1:-}" = --in-root ]; then
  t_start=$2 t_phase=$3
  in_root "$4"
  exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
PATH=$PATH:/usr/sbin:/sbin
[ "$(id -u)" -eq 0 ] || skip "needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-deps.sh installs it)"
command -v unshare >/dev/null || skip "unshare is not installed"

# The mirror this machine's apt uses for bookworm (one-line and deb822 sources alike).
host_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -E 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && $3 == "bookworm" { print $2 }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk 'BEGIN { RS = ""; FS = "\n" } {
      delete v
      for (i = 1; i <= NF; ++i) if ($i !~ /^#/ && match($i, /^[A-Za-z-]+:/)) v[tolower(substr($i, 1, RLENGTH - 1))] = substr($i, RLENGTH + 1)
      if (v["enabled"] !~ /no/ && (" " v["types"] " ") ~ / deb / && (" " v["suites"] " ") ~ / bookworm /) { split(v["uris"], u, " "); print u[1] }
    }' "$f"
  done
  return 0
}
mirror=${KAZARU_DEBIAN_MIRROR:-$(host_mirror | awk 'NR == 1')}
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}
wget -q -T 20 -t 1 -O /dev/null "$mirror/dists/bookworm/InRelease" || skip "the Debian mirror $mirror cannot be reached"
echo "mirror: $mirror"

exe=$build/src/kazaru
[ -x "$exe" ] || fail "$exe is missing: the package holds what the build made (scripts/build.sh --target kazaru)"
version=$(sed -nE 's/^set\(CPACK_PACKAGE_VERSION "([^"]*)"\)$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no package version in $build/CPackConfig.cmake"

# One run at a time per build folder: the root's place and the cache are fixed, so a run
# killed before its cleanup leaves nothing the next one trips over.
base=$build/tests/e2e_package
mkdir -p "$base/cache/debootstrap" "$base/cache/apt/partial"
exec 9>"$base/lock"
flock 9
work=$base/work
root=$work/root
mounted_under_work() { awk -v w="$work/" 'index($5 "/", w) == 1 { print $5 }' /proc/self/mountinfo; }
remove_work() {
  # Nothing should be mounted here, the namespace took its mounts with it; never remove
  # through a mount that escaped.
  mounted_under_work | sort -r | xargs -r umount -l
  if [ -n "$(mounted_under_work)" ]; then echo "left $work: still mounted"; else rm -rf "$work"; fi
}
[ ! -e "$work" ] || { remove_work; phase "removing what a killed run left"; }
trap 't_phase=$(date +%s); remove_work; phase "removing the root"' EXIT
mkdir -p "$work"
in_namespace() { unshare --mount --pid --fork --kill-child --propagation private "$@"; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$work/package"/kazaru_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "cpack made no kazaru_${version}_*.deb"; }
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB; Depends: $(dpkg-deb -f "$deb" Depends)"
phase "cpack -G DEB"

# What a distribution checks before taking a package: lintian (no errors, no warnings), the
# AppStream metadata software centres read, the desktop entry, the manual pages; and one
# version in the package, the AppStream release and (in the root below) the program.
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian found errors or warnings"; }
  grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian found errors or warnings"
else
  echo "lintian is not installed: the package is not checked by it"
fi
metainfo=$unpacked/usr/share/metainfo/org.example.kazaru.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata in the package"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log"; fail "appstreamcli validate --pedantic"; }
  grep -E '^[EWIP]: ' "$work/appstream.log" && fail "appstreamcli has remarks on the metadata"
fi
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$unpacked/usr/share/applications/kazaru.desktop" 2>&1) \
    || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
if command -v man >/dev/null; then
  for page in "man1/kazaru.1.gz:kazaru - lay out and print noshi paper" \
              "ja/man1/kazaru.1.gz:kazaru - 熨斗紙のレイアウトと印刷"; do
    out=$(LANG=C.UTF-8 MANWIDTH=80 man -l "$unpacked/usr/share/man/${page%%:*}" 2>"$work/man.err") \
      || fail "man ${page%%:*} exited with $?"
    grep -qF -- "${page#*:}" <<<"$out" || fail "man ${page%%:*} does not show its name line"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man ${page%%:*} warned while rendering"; }
  done
fi
# Running Kazaru needs none of what only the tests, benchmarks and fuzzers use.
only_for_tests=$(comm -13 <("$source/scripts/install-deps.sh" --list | sort) \
                         <("$source/scripts/install-deps.sh" --list --test | sort))
for p in xvfb cups debootstrap hyperfine clang lintian poppler-utils xdotool libbenchmark-dev; do
  grep -qx "$p" <<<"$only_for_tests" || fail "scripts/run.sh would install $p, which only the tests use"
done
phase "lintian, appstreamcli, desktop-file-validate, man"

include=()
[ "${mirror#https:}" = "$mirror" ] || include=(--include=ca-certificates)
in_namespace debootstrap --variant=minbase "${include[@]}" --cache-dir="$base/cache/debootstrap" \
    bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -n 30 "$work/debootstrap.log"; [ ! -f "$root/debootstrap/debootstrap.log" ] || tail -n 30 "$root/debootstrap/debootstrap.log"; fail "debootstrap"; }
phase "debootstrap --variant=minbase bookworm"

t=$root/kazaru-test
mkdir -p "$t"
cp "$deb" "$t/"
cp "${BASH_SOURCE[0]}" "$t/e2e_package.sh"
cp "$source/resources/fonts/kazaru-fonts.conf" "$t/"
cp "$source/tests/data/printersettingsfile/Kazaru.plv" "$t/design.kzrp"
# Nothing in the root may start a service.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
in_namespace bash -c '
  set -euo pipefail
  root=$1 cache=$2; shift 2
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --bind "$cache" "$root/var/cache/apt/archives"   # apt downloads into the kept cache
  exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM=dumb "$@"
' inner "$root" "$base/cache/apt" bash /kazaru-test/e2e_package.sh --in-root "$t_start" "$(date +%s)" "$version"
t_phase=$(date +%s)

# The installed program, with only the package's fonts, draws the page as the same program
# does on this machine (the same fonts through the same alias rules). The program is taken
# from the package: the build may have moved on since.
if command -v pdftoppm >/dev/null; then
  export XDG_DATA_HOME=$work/host/data XDG_CONFIG_HOME=$work/host/config XDG_RUNTIME_DIR=$work/host/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  cp "$t/design.kzru" "$t/design.kzrp" "$work/host/"
  QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 CUPS_SERVER=/nonexistent/kazaru-no-cups.sock \
    timeout 120 "$unpacked/usr/bin/kazaru" --export-pdf "$work/host/out.pdf" "$work/host/design.kzru" \
    || fail "the packaged program's export on this machine exited with $?"
  pdftoppm -r 50 "$t/out.pdf" "$work/in-root"
  pdftoppm -r 50 "$work/host/out.pdf" "$work/host-page"
  # Libraries in the root come from the release, this machine's may carry updates: allow a
  # few pixels of anti-aliasing to differ, not a moved or missing item.
  python3 - "$work"/in-root*.ppm "$work"/host-page*.ppm <<'PY' || fail "the page exported in the clean root differs from the one exported on this machine"
import sys
def ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    return int(fields[1]), int(fields[2]), data[pos + 1:]
(w1, h1, a), (w2, h2, b) = ppm(sys.argv[1]), ppm(sys.argv[2])
if (w1, h1) != (w2, h2):
    sys.exit(f"page sizes differ: {w1}x{h1} and {w2}x{h2}")
differing = sum(1 for i in range(0, len(a), 3) if max(abs(a[i + k] - b[i + k]) for k in range(3)) > 64)
print(f"pixels differing: {differing} of {w1 * h1}")
sys.exit(1 if differing > w1 * h1 // 1000 else 0)
PY
  phase "page compared with this machine's export"
else
  echo "pdftoppm is missing: the exported page is not compared with this machine's"
fi
echo "package: ok"
