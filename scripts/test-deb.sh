#!/usr/bin/env bash
# Builds the Debian package in a clean clone of this repository, installs it with apt-get (which
# pulls in its dependencies by their Debian names) and runs `kelvora --help` and
# `kelvora-admin --help` from the installed paths. Needs root or sudo; CI does not run it.
#
#   scripts/test-deb.sh                    the committed state (HEAD)
#   scripts/test-deb.sh --working-tree     HEAD plus the uncommitted changes and new files
#   scripts/test-deb.sh --with PATH...     HEAD plus these files or folders as they are now
#   KEEP=1 scripts/test-deb.sh             leaves the package installed and the clone in place
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
with_working_tree=0
overlay=()
case ${1:-} in
  --working-tree) with_working_tree=1 ;;
  --with) shift; overlay=("$@") ;;
  "") ;;
  *) echo "usage: $0 [--working-tree | --with PATH...]" >&2; exit 2 ;;
esac

if [[ $(id -u) -eq 0 ]]; then as_root=(); else as_root=(sudo); fi

work=$(mktemp -d /tmp/kelvora-deb.XXXXXX)
cleanup() {
  if [[ -z ${KEEP:-} ]]; then
    "${as_root[@]}" apt-get remove -y kelvora >/dev/null 2>&1 || true
    rm -rf "$work"
  fi
}
trap cleanup EXIT

echo "test-deb: cloning into $work/src"
git clone --quiet "$here" "$work/src"
if [[ $with_working_tree -eq 1 ]]; then
  git -C "$here" diff HEAD --binary | git -C "$work/src" apply --allow-empty
  git -C "$here" ls-files --others --exclude-standard -z | (cd "$here" && xargs -0 -r cp --parents -t "$work/src")
fi
for path in "${overlay[@]}"; do
  (cd "$here" && cp -r --parents "$path" "$work/src")
done

echo "test-deb: building the programs and the package"
# Only the two programs: the package installs nothing else, so the tests need not be built.
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$work/build" -j"${JOBS:-2}" --target kelvora kelvora-admin
(cd "$work/build" && cpack -G DEB)
deb=$(ls "$work"/build/kelvora_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb"

echo "test-deb: installing $(basename "$deb")"
(cd "$work/build" && "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y ./"$(basename "$deb")")

for program in /usr/bin/kelvora /usr/bin/kelvora-admin; do
  echo "test-deb: $program --help"
  "$program" --help
done
for file in /usr/share/applications/kelvora.desktop /usr/share/icons/hicolor/scalable/apps/kelvora.svg \
            /usr/share/metainfo/io.kelvora.Kelvora.metainfo.xml; do
  test -f "$file" || { echo "test-deb: $file is missing" >&2; exit 1; }
done
command -v desktop-file-validate >/dev/null && desktop-file-validate /usr/share/applications/kelvora.desktop
echo "test-deb: the package installs and both programs run"
