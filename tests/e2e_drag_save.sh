#!/usr/bin/env bash
# The real program on a virtual display, driven with the real mouse and keyboard: open a
# design, drag the inscription, save it through the ファイル menu and its file dialog, and
# read the design file back: the inscription has moved by the drag.
set -euo pipefail
exe=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 CUPS_SERVER=/nonexistent/kazaru-no-cups.sock
here=$(cd "$(dirname "$0")" && pwd)

wait_for_window() {  # title pattern; prints the window
  local w
  for _ in $(seq 150); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2; return 1
}

# An A4 landscape card (1123 x 794 pixels) with a big inscription (about 96 x 200 pixels)
# around the card's centre, so a press at the middle of the card frame lands on it.
left=513 top=297
design=$work/drag.kzru
{ printf '\xef\xbb\xbf'; printf '%s\r\n' KZRUDT OPTOMT1 OPTSOL1 GYOKAN5 MIZCMB0 OFFSLR0 OFFSUD0 'TXTOMT御祝' \
  'FLDDATPaintBoxEL2,"@ＭＳ 明朝",20,0,1000,700,1,0,0,""' \
  "FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",72,0,$top,$left,1,0,0,\"御祝\""; } >"$design"
cp "$here/data/printersettingsfile/Kazaru.plv" "$work/drag.kzrp"  # the built-in PDF printer, A4 landscape

"$exe" "$design" & pid=$!
win=$(wait_for_window '^Kazaru$')
# No window manager maximises it: make it as large as the screen, so the whole card shows.
xdotool windowmove "$win" 0 0 windowsize "$win" 1600 1000
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT
# The card is centred in the frame below the menu and the 73-pixel top panel; the menu and
# the status bar are about as high, so the frame's middle is half of (height + 73).
cx=$(( X + WIDTH / 2 )) cy=$(( Y + (HEIGHT + 73) / 2 ))
dx=60 dy=40
xdotool mousemove --sync "$cx" "$cy"; sleep 0.3
xdotool mousedown 1; sleep 0.3
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync $(( cx + dx * step / 6 )) $(( cy + dy * step / 6 )); sleep 0.1
done
sleep 0.3; xdotool mouseup 1; sleep 0.5

# ファイル → 保存 from the keyboard, then the file name typed into the save dialog; the
# notice that follows is captioned 情報 and nothing else.
save_as() {
  # No window manager gives the window the keyboard: give it directly.
  xdotool windowfocus --sync "$win"; sleep 0.3
  xdotool key alt+f; sleep 0.5
  xdotool key s
  local dialog notice
  dialog=$(wait_for_window '熨斗紙データ保存')
  xdotool windowfocus --sync "$dialog"; sleep 0.5
  xdotool type --delay 20 "$1"; sleep 0.3
  xdotool key Return
  notice=$(wait_for_window '^情報$')  # 正常に保存しました。
  xdotool windowfocus --sync "$notice"; xdotool key Return
  [ -f "$1" ] || { echo "the design was not saved"; exit 1; }
}

# The inscription's left and top in a saved design (code page 932, or UTF-8 after a
# byte-order mark).
inscription_at() {
  local text record
  if [ "$(head -c3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ]; then text=$(tail -c +4 "$1")
  else text=$(iconv -f CP932 -t UTF-8 "$1"); fi
  record=$(printf '%s\n' "$text" | tr -d '\r' | grep -a '^FLDDATPaintBoxEL1,' || true)
  IFS=, read -r _ _ _ _ t l _ <<<"$record"
  echo "$l $t"
}

saved=$work/moved.kzru
save_as "$saved"
read -r newLeft newTop <<<"$(inscription_at "$saved")"
echo "inscription from $left,$top to $newLeft,$newTop (dragged $dx,$dy)"
[ "$newLeft" -eq $(( left + dx )) ] && [ "$newTop" -eq $(( top + dy )) ] || { echo "the inscription did not move with the mouse"; exit 1; }

# Pushed past the card's top-left corner in 20-pixel steps, it ends with its sides on the
# card's edges, not short of them.
px=$(( cx + dx )) py=$(( cy + dy ))
xdotool mousemove --sync "$px" "$py"; sleep 0.3
xdotool mousedown 1; sleep 0.3
for step in $(seq 1 40); do
  xdotool mousemove --sync $(( px - 20 * step )) $(( py - 12 * step )); sleep 0.05
done
sleep 0.3; xdotool mouseup 1; sleep 0.5
cornered=$work/cornered.kzru
save_as "$cornered"
read -r edgeLeft edgeTop <<<"$(inscription_at "$cornered")"
echo "pushed into the corner: $edgeLeft,$edgeTop"
[ "$edgeLeft" -eq 0 ] && [ "$edgeTop" -eq 0 ] || { echo "the inscription stopped short of the card's edges"; exit 1; }
echo "drag and save: ok"
