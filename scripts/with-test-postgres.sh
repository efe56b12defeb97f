#!/usr/bin/env bash
# Runs a command with KELVORA_TEST_PG pointing at a throwaway PostgreSQL 15 server, which is stopped
# and removed afterwards whatever happens (failure, Ctrl-C, kill). The exit code is the command's.
# KELVORA_TEST_PG names the administrator's role (kelvora_admin); the tests log the program in as
# the workstation role kelvora_kasir (see pg-server.sh). KELVORA_TEST_PG_ROOTCERT is the server's
# certificate, for the tests of TLS.
#
#   scripts/with-test-postgres.sh ctest --test-dir build --output-on-failure -j2
#
# A test that stops and restarts a server (a dropped connection) must leave the shared one to the
# tests running beside it: it starts its own with "$KELVORA_TEST_PG_SERVER start|restart|stop DIR"
# in a new directory under KELVORA_TEST_PG_SPARE, where anything left running is stopped here too.
set -euo pipefail

[[ $# -gt 0 ]] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Under root the server runs as another user, who must be able to reach the directory.
base=${TMPDIR:-/tmp}
[[ $(id -u) -ne 0 ]] || base=/tmp
dir=$(mktemp -d "$base/kelvora-test-pg.XXXXXX")
url_file=$(mktemp "$base/kelvora-test-pg-url.XXXXXX")

cleanup() {
  local status=$? spare
  for spare in "$dir"/spare/*/; do
    [[ -d $spare ]] || continue
    "$here/pg-server.sh" stop "$spare" || echo "with-test-postgres: could not stop the server in $spare" >&2
  done
  "$here/pg-server.sh" stop "$dir" || echo "with-test-postgres: could not stop the server in $dir" >&2
  rm -rf "$dir" "$url_file"
  exit "$status"
}
trap cleanup EXIT

# Each step runs as a background job in its own process group, so that a signal reaches this script
# at once. The command's whole group is stopped then; a server that is starting is let finish, so
# that cleanup can stop it (pg_ctl detaches the server, which a kill could leave running).
set -m
child=
child_stoppable=
run_child() {
  child_stoppable=$1
  shift
  "$@" &
  child=$!
  local status=0
  wait "$child" || status=$?
  child=
  return "$status"
}
on_signal() {
  if [[ -n $child ]]; then
    if [[ $child_stoppable == yes ]]; then kill -TERM -- "-$child" 2>/dev/null || true; fi
    wait "$child" 2>/dev/null || true
  fi
  exit "$1"
}
trap 'on_signal 130' INT
trap 'on_signal 143' TERM

run_child no "$here/pg-server.sh" start "$dir" >"$url_file" || exit $?
KELVORA_TEST_PG=$(cat "$url_file")
KELVORA_TEST_PG_ROOTCERT=$dir/root.crt
KELVORA_TEST_PG_SERVER=$here/pg-server.sh
KELVORA_TEST_PG_SPARE=$dir/spare
mkdir -p "$KELVORA_TEST_PG_SPARE"
export KELVORA_TEST_PG KELVORA_TEST_PG_ROOTCERT KELVORA_TEST_PG_SERVER KELVORA_TEST_PG_SPARE
echo "with-test-postgres: PostgreSQL 15 for the tests at $KELVORA_TEST_PG"

status=0
run_child yes "$@" || status=$?
exit "$status"
