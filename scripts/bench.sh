#!/usr/bin/env bash
# Builds Cuemill and runs the benchmark; arguments are passed on:
#   --sizes 1000,10000,100000   subtitle counts of the generated files
#   --runs 7                    runs per figure, the median is printed
#   --dir bench-data            where the generated and saved files go
# Prints the figures and the budget verdicts; exits non-zero only when a measurement could not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CUEMILL_BUILD_DIR:-$ROOT/build}"

"$ROOT/scripts/install-deps.sh" bench
"$ROOT/scripts/build.sh"
exec "$BUILD_DIR/bench/cuemill_bench" "$@"
