#!/usr/bin/env bash
# Runs the gallery's placement check (quorvel_gallery --place) as a user's desktop would show it: a
# virtual 1024x768 X server, the openbox window manager (real frames with title bars) and a tint2
# panel of 40 pixels that reserves its edge of the screen (bottom, top, left or right).
# Usage: tests/gallery/placement.sh EDGE GALLERY_BINARY [folder | folder-name ...]
set -euo pipefail
edge=$1
gallery=$2
shift 2
case $edge in
  bottom | top) position="$edge center horizontal"; size="100% 40" ;;
  left | right) position="center $edge vertical"; size="100% 40" ;;
  *) echo "EDGE is bottom, top, left or right" >&2; exit 2 ;;
esac
for tool in Xvfb openbox tint2 xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of our own, so several runs may go at once.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The window manager's own settings only: nothing of the machine's user is read.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# A loaded machine (tests run side by side) can take a while to start both: wait up to 60 s for each.
wm=
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { wm=1; break; }
  sleep 0.1
done
[ -n "$wm" ] || { echo "the window manager did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

cat >"$work/tint2rc" <<RC
panel_items = T
panel_position = $position
panel_size = $size
panel_layer = top
panel_dock = 0
wm_menu = 0
strut_policy = follow_size
autohide = 0
RC
tint2 -c "$work/tint2rc" >"$work/tint2.log" 2>&1 &
pids+=($!)
# Ready when the window manager has taken the panel's strut off the work area.
ready=
for _ in $(seq 600); do
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
  if [ -n "$area" ] && [ "$area" != "0 0 1024 768" ]; then ready=1; break; fi
  sleep 0.1
done
[ -n "$ready" ] || { echo "the panel reserved no edge" >&2; cat "$work/tint2.log" >&2; exit 1; }
echo "display $DISPLAY, panel at the $edge, work area $area"

env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 ${QUORVEL_PLACE_WRAP:-} "$gallery" --place "$@"
