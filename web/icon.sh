#!/bin/sh
# The game's icon: the emoji font's own picture of a frying pan (U+1F373), as
# DIR/icon.png and on a square tile as DIR/icon.svg: icon.sh FONT DIR.
# Debian's fontTools, under Debian's python.
set -e
/usr/bin/python3 - "$1" "$2" <<'PY'
import base64, sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
glyph = font.getBestCmap()[0x1F373]
png = next(strike[glyph].imageData for strike in font["CBDT"].strikeData if glyph in strike)
open(sys.argv[2] + "/icon.png", "wb").write(png)
open(sys.argv[2] + "/icon.svg", "w").write(
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">'
    '<rect width="512" height="512" rx="96" fill="#ffd27a"/>'
    '<image x="64" y="72" width="384" height="362" href="data:image/png;base64,%s"/></svg>\n'
    % base64.b64encode(png).decode())
PY
