#!/usr/bin/env bash
# The folders of src/ are layers: a file may include headers of its own folder and of the folders
# listed for it below, never of a folder above it. The platform and the data module are split into
# sub-layers (platform/db, data/procedures, ...); a file right in data/ belongs to the layer "data".
# Prints the layers with the arrows each may follow, then every include that breaks them, and
# exits 1 when there is one.
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/../src" || exit 2

platform="platform/db platform/core platform/report"
# data/procedures: the server procedures, below everything else of the data module;
# data: the data module, the globals, the schema and the shared routines.
data="data/procedures data data/stock data/items data/receivables data/reports data/prints data/documents data/firm"
# Bottom to top: the order the layers are printed in.
order="platform/db platform/core platform/report platform/ui $data shell lookup masters items reports prints trading receivables app"
declare -A may=(
  [platform/db]=""
  [platform/core]="platform/db"
  [platform/report]="platform/db platform/core"
  [platform/ui]="$platform"
  [data/procedures]="$platform"
  [data]="$platform data/procedures"
  [data/stock]="$platform data/procedures"
  [data/items]="$platform data/procedures"
  [data/receivables]="$platform data/procedures"
  [data/reports]="$platform data/procedures"
  [data/prints]="$platform data/procedures"
  [data/documents]="$platform data data/procedures"
  [data/firm]="$platform data data/procedures data/stock"
  [shell]="$platform platform/ui $data"
  [lookup]="$platform platform/ui $data shell"
  [masters]="$platform platform/ui $data shell lookup"
  [items]="$platform platform/ui $data shell lookup"
  [trading]="$platform platform/ui $data shell lookup prints"
  [receivables]="$platform platform/ui $data shell lookup"
  [reports]="$platform platform/ui $data shell lookup"
  [prints]="$platform platform/ui $data shell lookup"
  [app]="*"
)

# The layer of a path: its first folder, or the first two under platform/ and data/.
layer_of() {
  case "$1" in
    platform/*|data/*/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

# Arrows to whole groups read shorter: "data/*" for every data layer.
shown() {
  local arrows=" $1 "
  [ "$arrows" = "  " ] && { echo "(nothing)"; return; }
  [ "$arrows" = " * " ] && { echo "everything"; return; }
  case "$arrows" in *" $data "*) arrows=${arrows/ $data / data\/* } ;; esac
  arrows=${arrows# }
  echo "${arrows% }"
}

for layer in $order; do
  printf '  %-17s -> %s\n' "$layer" "$(shown "${may[$layer]}")"
done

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
