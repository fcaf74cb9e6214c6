#!/usr/bin/env bash
# Installs every Debian package Cuemill needs to build, run, test and benchmark; with the
# argument "fuzz", also what the libFuzzer harnesses need (scripts/fuzz.sh); with "bench", also
# the peer editor the start-up benchmark compares with (scripts/bench.sh).
# Packages already present are skipped, so running it again costs almost nothing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config libuchardet-dev libopencc-dev libopencc-data
  qt6-base-dev qt6-multimedia-dev libqt6multimediawidgets6 qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav
  xvfb xauth ffmpeg imagemagick fonts-wqy-microhei
  libavformat-dev libavcodec-dev libswresample-dev libswscale-dev libavutil-dev libfftw3-dev
  libxcb1-dev
)
case "${1:-}" in
  fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
  bench) PACKAGES+=(aegisub openbox) ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi

# apt's own progress goes to a log; a line per package is what the user reads. The first run on
# a fresh machine downloads about 250 MB and takes a few minutes.
LOG="$(mktemp -t cuemill-install.XXXXXX.log)"
echo "Installing ${#missing[@]} packages (apt's output: $LOG):"
export DEBIAN_FRONTEND=noninteractive
if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$LOG" 2>&1; then
  tail -n 20 "$LOG"
  echo "Installing the packages failed; the whole output is in $LOG." >&2
  exit 1
fi
for pkg in "${missing[@]}"; do
  echo "  $pkg $(dpkg-query -W -f='${Version}' "$pkg")"
done
