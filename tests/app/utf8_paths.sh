#!/bin/bash
# The headless modes with a data file whose path holds letters beyond ASCII and
# blanks (~/Börse/Rohstoffe/Weizen März 2024.csv): --dump (daily and a period
# switch), --export, --render and --print read it and write to such paths, exactly
# as they do for the same file in a plain directory (the render shows the name in
# its title: "WEIZEN MÄRZ 2024.CSV"). Run in the C locale, as CI may.
#   tests/app/utf8_paths.sh PROGRAM SAMPLES_DIR
set -u
prog=$1
samples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C VEXLAR_HOME="$work/home" QT_QPA_PLATFORM=offscreen
mkdir -p "$VEXLAR_HOME" "$work/plain" "$work/Börse/Rohstoffe" "$work/Ausgabe Köln"
cp "$samples/ACME.CSV" "$work/plain/Weizen März 2024.csv"
plain="$work/plain/Weizen März 2024.csv"
cp "$samples/ACME.CSV" "$work/Börse/Rohstoffe/Weizen März 2024.csv"
named="$work/Börse/Rohstoffe/Weizen März 2024.csv"
fail=0
check() {  # check WHAT COMMAND...: the command must succeed
    local what=$1
    shift
    if ! "$@" >"$work/out" 2>"$work/err"; then
        echo "FAIL: $what: exit $? $(cat "$work/err")"
        fail=1
    fi
}
same() {  # same WHAT A B: the files must match
    if ! cmp -s "$2" "$3"; then
        echo "FAIL: $1: $2 and $3 differ"
        fail=1
    fi
}

for period in daily weekly; do
    check "dump $period plain" "$prog" --dump --period $period "$plain"
    mv "$work/out" "$work/plain.$period"
    check "dump $period named" "$prog" --dump --period $period "$named"
    mv "$work/out" "$work/named.$period"
    same "dump $period" "$work/plain.$period" "$work/named.$period"
    [ "$(sed -n 3p "$work/named.$period")" = "count	$(($(wc -l <"$work/named.$period") - 3))" ] ||
        { echo "FAIL: dump $period: no records"; fail=1; }
done

check "export plain" "$prog" --export "$work/plain/out.txt" --layout DOHLCV --header "$plain"
check "export named" "$prog" --export "$work/Ausgabe Köln/Weizen März.txt" --layout DOHLCV --header "$named"
same "export" "$work/plain/out.txt" "$work/Ausgabe Köln/Weizen März.txt"
[ -s "$work/Ausgabe Köln/Weizen März.txt" ] || { echo "FAIL: export wrote nothing"; fail=1; }

check "render plain" "$prog" --render "$work/plain/chart.png" --size 800x500 "$plain"
check "render named" "$prog" --render "$work/Ausgabe Köln/Bild März.png" --size 800x500 "$named"
same "render" "$work/plain/chart.png" "$work/Ausgabe Köln/Bild März.png"
[ "$(head -c 8 "$work/Ausgabe Köln/Bild März.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
    { echo "FAIL: render wrote no PNG"; fail=1; }

check "print named" "$prog" --print "$work/Ausgabe Köln/Druck März.pdf" --header "Übersicht" "$named"
[ "$(head -c 5 "$work/Ausgabe Köln/Druck März.pdf")" = "%PDF-" ] || { echo "FAIL: print wrote no PDF"; fail=1; }

# A file that is not there is named as such, not taken for another.
if "$prog" --dump "$work/Börse/Rohstoffe/Weizen Mai 2024.csv" >/dev/null 2>&1; then
    echo "FAIL: a missing file loaded"
    fail=1
fi
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
