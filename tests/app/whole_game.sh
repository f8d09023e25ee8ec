#!/bin/sh
# The bot plays the whole game from the splash twice on one data folder: the first session
# completes levels, and the second goes on from the level after the last one completed.
#   whole_game.sh <spire-climb> <work folder>
set -e
game=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir"
"$game" --headless --autoplay --seconds 300 --data-dir "$dir/data" > "$dir/first.log" 2>&1
first=$(tail -n 1 "$dir/first.log" | sed -n 's/^result: .* completed=\([0-9]*\)$/\1/p')
[ -n "$first" ] || { echo "no completed=N on the last line:"; tail -n 2 "$dir/first.log"; exit 1; }
[ "$first" -ge 2 ] || { echo "only $first levels completed in the first session"; exit 1; }
"$game" --headless --autoplay --seconds 120 --data-dir "$dir/data" --log-level debug > "$dir/second.log" 2>&1
next=$(sed -n 's/^\[info\] level \([0-9]*\) built.*/\1/p' "$dir/second.log" | head -n 1)
[ "$next" = "$((first + 1))" ] || { echo "the second session started at level $next, not $((first + 1))"; exit 1; }
second=$(tail -n 1 "$dir/second.log" | sed -n 's/^result: .* completed=\([0-9]*\)$/\1/p')
[ "$second" -gt "$first" ] || { echo "the second session completed nothing ($first, then $second)"; exit 1; }
echo "whole game: $first levels, then $second"
