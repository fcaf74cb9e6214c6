#!/usr/bin/env bash
# Builds Cuemill and starts the editor; arguments are passed on (a subtitle file to open).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CUEMILL_BUILD_DIR:-$ROOT/build}"

"$ROOT/scripts/build.sh"
EDITOR_BIN="$BUILD_DIR/src/app/cuemill"
if [[ ! -x "$EDITOR_BIN" ]]; then
  echo "The editor window is not built yet: this checkout holds the subtitle core library,"
  echo "its tests and the benchmark (scripts/test.sh, scripts/bench.sh)."
  exit 1
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a "$EDITOR_BIN" "$@"
fi
exec "$EDITOR_BIN" "$@"
