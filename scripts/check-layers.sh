#!/usr/bin/env bash
# The folders of src/ are layers: a file may include headers of its own folder and of the folders
# listed for it below, never of a folder above it. Prints every include that breaks the rule and
# exits 1 when there is one.
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/../src" || exit 2

platform="platform/db platform/core platform/report"
declare -A may=(
  [platform/db]=""
  [platform/core]="platform/db"
  [platform/report]="platform/db platform/core"
  [platform/ui]="$platform"
  [data]="$platform"
  [shell]="$platform platform/ui data"
  [lookup]="$platform platform/ui data shell"
  [masters]="$platform platform/ui data shell lookup"
  [items]="$platform platform/ui data shell lookup"
  [trading]="$platform platform/ui data shell lookup prints"
  [receivables]="$platform platform/ui data shell lookup"
  [reports]="$platform platform/ui data shell lookup"
  [prints]="$platform platform/ui data shell lookup"
  [app]="*"
)

# The layer of a path: its first folder, or the first two under platform/.
layer_of() {
  case "$1" in
    platform/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

bad=0
while IFS= read -r line; do
  file=${line%%:*}
  target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
  [ -e "$target" ] || continue   # a header next to the file or from a library
  from=$(layer_of "$file")
  to=$(layer_of "$target")
  [ "$from" = "$to" ] && continue
  allowed=${may[$from]-none}
  if [ "$allowed" = "none" ]; then
    echo "$file: folder $from has no place in the layer list"; bad=1; continue
  fi
  [ "$allowed" = "*" ] && continue
  case " $allowed " in *" $to "*) ;; *) echo "$file includes $target: $from may not use $to"; bad=1 ;; esac
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' . | sed 's#^\./##; s#:[0-9]*:#:#')

[ $bad = 0 ] && echo "layers: every include points down"
exit $bad
