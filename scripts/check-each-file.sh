#!/usr/bin/env bash
# Checks that every source file of the project (src/, tests/, fuzz/, bench/) compiles on its own.
# The normal build compiles a target's files in batches, where a file can use, by mistake, a name
# or a header that another file of its batch brings in; tools that take one file at a time (code
# models, clang-tidy, a single-file rebuild) then fail on it. Only the compiler's front end runs,
# file by file, in a build directory of its own: no code is generated and nothing is linked.
#   scripts/check-each-file.sh        (exits non-zero and names the files that fail)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CUEMILL_EACH_FILE_BUILD_DIR:-$ROOT/build-each-file}"

"$ROOT/scripts/install-deps.sh"
mkdir -p "$BUILD_DIR"
# The compiler's checks of CMake must still build programs, so -fsyntax-only goes in through the
# launcher, which only the project's own compile commands use.
LAUNCHER="$BUILD_DIR/syntax-only"
printf '#!/bin/sh\ncompiler="$1"\nshift\nexec "$compiler" -fsyntax-only "$@"\n' >"$LAUNCHER"
chmod +x "$LAUNCHER"
# Objects of a target with moc's outputs wait for the libraries and programs it depends on, and
# archiving or linking objects that were never written fails, so the archiver and the linker do
# nothing here.
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER" -DCMAKE_CXX_ARCHIVE_CREATE=: -DCMAKE_CXX_ARCHIVE_FINISH=: \
  -DCMAKE_CXX_LINK_EXECUTABLE=: >/dev/null
# Every object file of the project, moc's outputs before them as their dependencies; the files
# moc writes are checked by the normal build.
mapfile -t objects < <(ninja -C "$BUILD_DIR" -t targets all | sed -n 's/^\(.*\.o\): CXX_COMPILER.*/\1/p' \
  | grep -v '_autogen/mocs_compilation\.cpp\.o$')
# No object is written, so every run checks every file again.
if ! nice ninja -C "$BUILD_DIR" -k 0 -j "$(nproc)" "${objects[@]}" >"$BUILD_DIR/check.log" 2>&1; then
  grep -E '^FAILED:|error:' "$BUILD_DIR/check.log" >&2 || true
  echo "Some files do not compile on their own (whole output: $BUILD_DIR/check.log)." >&2
  exit 1
fi
echo "Each of ${#objects[@]} source files compiles on its own."
