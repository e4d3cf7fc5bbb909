# Sourced by the export benchmarks: a private data folder and runtime folder (no display, no
# print server to wait for) in $work, and the full design of the benchmarks in $design
# (the mizuhiki band, the inscription in the brush font, five names, five extra texts and
# three pictures; UTF-8 with a byte-order mark; the built-in PDF printer's A4 paper beside
# it). Needs $root and $work; sets $design and median().
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export QT_FONT_DPI=96 CUPS_SERVER=/nonexistent/kazaru-no-cups.sock

design=$work/full.kzru
awabi=$root/resources/awabi
{
  printf '\xef\xbb\xbf'
  printf '%s\r\n' KZRUDT OPTOMT1 OPTSOL1 GYOKAN5 MIZCMB1 OFFSLR0 OFFSUD0 'TXTOMT御祝' \
    'NAMEMJ山田太郎' 'NAMEMJ佐藤花子' 'NAMEMJ鈴木一郎' 'NAMEMJ高橋美咲' 'NAMEMJ田中健太' \
    'FLDDATPaintBoxEL2,"@ＭＳ 明朝",20,0,420,480,1,0,0,""' \
    'FLDDATPaintBoxEL1,"@衡山毛筆フォント",72,0,60,510,1,0,0,"御祝"'
  for i in $(seq 3 7); do
    printf 'FLDDATPaintBoxEL%d,"ＭＳ ゴシック",11,255,%d,%d,0,0,0,"内祝 %d"\r\n' "$i" $(( 20 * i )) 40 "$i"
  done
  for i in 1 2 3; do
    size=$(echo S M L | cut -d' ' -f"$i")
    printf 'IMGDATImageEL%d,%d,%d,60,60,"%s/awa%s.bmp"\r\n' "$i" $(( 100 * i )) 900 "$awabi" "$size"
  done
} >"$design"
cp "$root/tests/data/printersettingsfile/Kazaru.plv" "$work/full.kzrp"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
