#!/usr/bin/env bash
# ./run and ./check configure before every build: a configure of a built tree with nothing changed must leave
# the build nothing to do. Usage: reconfigure_rebuilds_nothing.sh CMAKE NINJA TREE
# The build runs for real: the tree's globs are checked at every build, so a dry run stops before the targets.
set -euo pipefail
cmake=$1 ninja=$2 tree=$3
"$ninja" -C "$tree" >/dev/null
"$cmake" "$tree" >/dev/null
after=$("$ninja" -C "$tree" -d explain 2>&1)
if ! grep -q '^ninja: no work to do' <<<"$after"; then
  echo "after a configure with nothing changed:" >&2
  grep -v '^\[' <<<"$after" | head -n 40 >&2
  exit 1
fi
