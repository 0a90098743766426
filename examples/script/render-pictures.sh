#!/bin/sh
# Turns chart files given as JSON into PNG pictures with the plotvane command: render-pictures.sh [-o DIR] [-s WIDTHxHEIGHT] CHART.json...
# The command is taken from $PLOTVANE, else from PATH. Pictures go next to each chart, or into DIR.
set -eu

plotvane=${PLOTVANE:-plotvane}
outdir=
size=1200x700
while getopts o:s: option; do
    case $option in
        o) outdir=$OPTARG ;;
        s) size=$OPTARG ;;
        *) echo "usage: $0 [-o DIR] [-s WIDTHxHEIGHT] CHART.json..." >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    echo "usage: $0 [-o DIR] [-s WIDTHxHEIGHT] CHART.json..." >&2
    exit 2
fi

status=0
for chart in "$@"; do
    name=$(basename "$chart" .json)
    dir=${outdir:-$(dirname "$chart")}
    # plotvane writes nothing and exits 1 when the chart cannot be read or drawn; go on with
    # the others and report failure at the end.
    if "$plotvane" render "$chart" -o "$dir/$name.png" --size "$size"; then
        echo "$dir/$name.png"
    else
        status=1
    fi
done
exit $status
