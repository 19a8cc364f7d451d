#!/usr/bin/env bash
# Runs a test program against a throwaway PostgreSQL cluster of its own: started in a temporary
# folder, listening only on a Unix socket there, stopped and removed at the end. A cluster that
# cannot start fails the run.
#   tests/server/on-server.sh TEST-PROGRAM [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/qorvan-pg.XXXXXX")
chmod 755 "$dir"
cleanup() { "$here/scripts/pg-cluster.sh" stop "$dir" >/dev/null 2>&1 || true; rm -rf "$dir"; }
trap cleanup EXIT
url=$("$here/scripts/pg-cluster.sh" start "$dir")
QORVAN_TEST_SERVER="$url" "$@"
