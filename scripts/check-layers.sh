#!/usr/bin/env bash
# Checks the program's layers: every folder includes only from folders below it, the
# statistics hold nothing of Qt, and the tests of the widget-free layers load no GUI
# library.
#   scripts/check-layers.sh [BUILD_DIR TEST...]    check (TESTs: test programs under
#                                                  BUILD_DIR/tests, such as stats/tst_x)
#   scripts/check-layers.sh --graph                print the include graph between folders
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers from the bottom up; a folder may include from any folder of a lower rank.
declare -A rank=(
    [stats]=0
    [datasets]=1 [widgets]=1 [fileio]=1 [tableio]=1
    [statstext]=2 [batch]=2
    [textreport]=3 [printing]=3 [infowindows]=3 [details]=3 [resources]=3
    [combine]=4
    [shell]=5
)

# "folder:file:line:included folder" for every include of another folder's header.
includes() {
    local folder
    for folder in "${!rank[@]}"; do
        find "$folder" -name '*.h' -o -name '*.cpp' | sort |
            xargs grep -Hn -o '^#include "[a-z_]*/' 2>/dev/null |
            sed "s#^#$folder:#; s#:\#include \"#:#; s#/\$##" || true
    done
}

if [ "${1:-}" = "--graph" ]; then
    includes | awk -F: '$1 != $4 { print $1 " -> " $4 }' | sort | uniq -c
    exit 0
fi

status=0
while IFS=: read -r folder file line target; do
    [ "$target" = "$folder" ] && continue
    if [ -z "${rank[$target]+set}" ] || [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
        echo "$file:$line: $folder/ includes from $target/, which is not below it" >&2
        status=1
    fi
done < <(includes)

# The statistics are plain C++: no Qt header, macro or type anywhere in them.
if grep -rn -E '#include <Q|\<Q_[A-Z_]+|\<q(int|uint|real|sizetype)[0-9]*\>|\<QString' stats; then
    echo "stats/ must hold nothing of Qt (the lines above)" >&2
    status=1
fi

if [ $# -gt 0 ]; then
    build=$1
    shift
    for test in "$@"; do
        if ldd "$build/tests/$test" | grep -E 'libQt6(Gui|Widgets|PrintSupport)'; then
            echo "$test tests a widget-free layer but loads a GUI library" >&2
            status=1
        fi
    done
fi
[ $status -eq 0 ] && echo "layers: every folder includes only from folders below it"
exit $status
