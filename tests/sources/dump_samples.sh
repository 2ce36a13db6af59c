#!/usr/bin/env bash
# vexlar --dump on a generated directory of each binary format prints the series the
# writer put there: the layout left after the loader's clean-up, the period, the
# count, and the first, second and last records (checked by hand from the samples'
# formulas in tools/datawriter).
set -euo pipefail
writer=$1 vexlar=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VEXLAR_HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$VEXLAR_HOME"
"$writer" "$work/data" >/dev/null

status=0
check() {
    local source=$1 dir=$2 name=$3 expected=$4 actual
    actual=$("$vexlar" --dump --source "$source" --dir "$work/data/$dir" "$name" | sed -n '1,5p;$p')
    if [ "$actual" != "$expected" ]; then
        echo "--dump --source $source $name printed:"; echo "$actual"; echo "expected:"; echo "$expected"
        status=1
    fi
}
T=$'\t'
check MS metastock ACME "format${T}DOHLCV
period${T}1
count${T}40
19980102${T}44500${T}46000${T}44000${T}45000${T}1000
19980103${T}51750${T}53250${T}51250${T}52250${T}1010
19980213${T}54250${T}55750${T}53750${T}54750${T}1390"
check MS metastock "BETA CORP" "format${T}DHLCV
period${T}0
count${T}40
19980102${T}47000${T}43000${T}45000${T}2000
19980103${T}54250${T}50250${T}52250${T}2001
19980213${T}56750${T}52750${T}54750${T}2039"
check CSI csi CORN "format${T}DOHLCV
period${T}1
count${T}40
19980102${T}249000${T}251000${T}248000${T}250000${T}100
19980103${T}250375${T}252375${T}249375${T}251375${T}101
19980213${T}253625${T}255625${T}252625${T}254625${T}139"
check TC2000 tc2000 IBM "format${T}DHLCVO
period${T}1
count${T}40
19980102${T}96000${T}94000${T}95000${T}5000${T}94500
19980103${T}103250${T}101250${T}102250${T}5001${T}101750
19980213${T}105750${T}103750${T}104750${T}5039${T}104250"
check TT techtools SP___98H.TTD "format${T}DOHLCV
period${T}1
count${T}40
19980102${T}98187${T}98375${T}98125${T}98250${T}300
19980103${T}98343${T}98531${T}98281${T}98406${T}301
19980210${T}98281${T}98468${T}98218${T}98343${T}339"
check TT techtools SP___98H.TTT "format${T}DC
period${T}6
count${T}59
19980102${T}10000
19980102${T}9990
19980103${T}10000"
exit $status
