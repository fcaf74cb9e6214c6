#!/usr/bin/env bash
# Builds Cuemill and starts the editor; arguments are passed on (a subtitle file to open).
# Without a display it runs on an invisible X display of its own and says how to look at it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CUEMILL_BUILD_DIR:-$ROOT/build}"

"$ROOT/scripts/build.sh"
EDITOR_BIN="$BUILD_DIR/src/app/cuemill"

# Qt wants a private runtime folder; a root shell or a bare session may not have one.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$EDITOR_BIN" "$@"
fi

export CUEMILL_EDITOR_BIN="$EDITOR_BIN"
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  echo "No display: Cuemill runs on the invisible X display $DISPLAY (1920 x 1080)."
  echo "  Screenshot: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root shot.png"
  echo "  Stop: press Ctrl+C here."
  exec "$CUEMILL_EDITOR_BIN" "$@"
' cuemill "$@"
