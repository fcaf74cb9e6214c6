#!/usr/bin/env bash
# Refreshes translations/cuemill_en.ts from the texts in src/ with Qt's lupdate: new texts are
# added unfinished, texts gone from the sources are marked obsolete. Run it after adding or
# changing an interface text, then translate what lupdate added (Qt Linguist, or by hand).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUPDATE=/usr/lib/qt6/bin/lupdate
"$LUPDATE" -silent -locations none -source-language zh_CN -target-language en \
  -I "$ROOT/src" "$ROOT/src" -ts "$ROOT/translations/cuemill_en.ts" "$@"
