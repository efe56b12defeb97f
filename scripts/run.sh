#!/usr/bin/env bash
# Starts the built program (build/kelvora) with any arguments given, on the embedded SQLite
# database unless --database or KELVORA_DATABASE says otherwise. Without a display it says how to
# run it instead of letting Qt fail.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath -m "${KELVORA_PROGRAM:-$here/../build/kelvora}")

if [[ ! -x $program ]]; then
  echo "run: $program is not built yet; run 'make run' or 'make build' first." >&2
  exit 1
fi

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  cat >&2 <<MSG
Kelvora is built, but there is no display to show its window on (neither DISPLAY nor
WAYLAND_DISPLAY is set). Run it in one of these ways:
  - from a desktop session, or over 'ssh -X', so that DISPLAY is set:   make run
  - pointing at an X server you have:    DISPLAY=:0 $program
  - on a virtual display, for a check:   xvfb-run -a $program
MSG
  exit 1
fi

exec "$program" "$@"
