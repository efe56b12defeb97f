#!/usr/bin/env bash
# Installs the Debian packages Kelvora needs to build, run and test that are not installed yet.
# Runs apt-get through sudo when not root; does nothing when everything is there.
set -euo pipefail

PACKAGES=(
  cmake g++ make ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6svg6
  libsodium-dev libsqlite3-dev libpq-dev libgl-dev libxml2-dev
  libbenchmark-dev
  postgresql postgresql-client openssl
  xvfb xauth
)

if ! command -v dpkg-query >/dev/null; then
  echo "install-deps: not a Debian system; make sure these (or their equivalents) are installed:" >&2
  echo "  ${PACKAGES[*]}" >&2
  exit 0
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for package in "${PACKAGES[@]}"; do
  installed "$package" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and sudo is not available: ${missing[*]}" >&2
  echo "install-deps: install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
