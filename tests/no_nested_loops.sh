#!/usr/bin/env bash
# Nothing in the program waits inside a handler: no dialog, box, menu or event loop runs its own
# loop, and no socket or process call blocks. Only main() (src/app/main.cpp) runs the one loop.
# Fails with the offending lines.
set -u
src="${1:?usage: no_nested_loops.sh SRC_DIR}"
pattern='(\.|->)exec\(|QEventLoop|processEvents|waitFor(Connected|ReadyRead|BytesWritten|Disconnected|Started|Finished|NewConnection)|QMessageBox::(question|information|warning|critical|about)\(|QFileDialog::get|QInputDialog::get'
found=$(grep -rnE "$pattern" "$src" --include='*.cpp' --include='*.h' \
        | grep -v '^'"$src"'/app/main.cpp:' \
        | grep -vE 'QSqlQuery|query\.exec\(|query->exec\(')
if [ -n "$found" ]; then
    echo "calls that would nest an event loop or block a handler:"
    echo "$found"
    exit 1
fi
echo "no nested event loops in $src"
