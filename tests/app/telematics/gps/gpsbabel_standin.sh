#!/bin/sh
# Plays gpsbabel for the GPS logger import: checks that it got one of the two argument lists,
# writes every argument on a line of its own into $GPSBABEL_STANDIN_LOG, prints the progress
# lines of a logger and, for a read, copies $GPSBABEL_STANDIN_NMEA into the output file.
# $GPSBABEL_STANDIN_MODE: "silent" stops talking after the first line, "fail" ends with code 1.
log=${GPSBABEL_STANDIN_LOG:-/dev/null}
: > "$log"
for a in "$@"; do printf '%s\n' "$a" >> "$log"; done
mode=${GPSBABEL_STANDIN_MODE:-normal}
if [ "$1" = "-r" ]; then
    [ "$#" -eq 13 ] && [ "$2" = "-t" ] && [ "$3" = "-w" ] && [ "$4" = "-D" ] && [ "$5" = "2" ] &&
        [ "$6" = "-i" ] && [ "$8" = "-f" ] && [ "${10}" = "-o" ] && [ "${11}" = "nmea,date" ] &&
        [ "${12}" = "-F" ] || { echo "bad arguments" >&2; exit 2; }
    echo "Reading device 'WBT201-0815'" >&2
    [ "$mode" = "silent" ] && exec sleep 30
    echo "Read params: 25% 50%" >&2
    printf '\b-' >&2
    printf '\b/' >&2
    echo "Read params 100%" >&2
    [ "$mode" = "fail" ] && exit 1
    cat "$GPSBABEL_STANDIN_NMEA" > "${13}"
    exit 0
fi
[ "$#" -eq 6 ] && [ "$1" = "-D" ] && [ "$2" = "2" ] && [ "$3" = "-i" ] && [ "$5" = "-f" ] &&
    case "$4" in *,erase_only) true ;; *) false ;; esac || { echo "bad arguments" >&2; exit 2; }
echo "Erasing" >&2
[ "$mode" = "silent" ] && exec sleep 30
echo "Erasing" >&2
exit 0
