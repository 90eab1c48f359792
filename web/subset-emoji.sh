#!/bin/sh
# Cuts the emoji font to the pictures the game names ("emoji:1F373", "emoji:1F32D-2728"),
# keeping the colour bitmaps: subset-emoji.sh FONT OUT FILE...
# Debian's fontTools, under Debian's python.
set -e
font=$1 out=$2
shift 2
codes=$(grep -ohE 'emoji:[0-9A-Fa-f]+(-[0-9A-Fa-f]+)*' "$@" | cut -d: -f2 | tr -- '-' '\n' | sort -u | tr '\n' ',')
/usr/bin/python3 -m fontTools.subset "$font" --unicodes="${codes%,}" --output-file="$out" --layout-features='*' --no-hinting
