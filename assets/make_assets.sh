#!/usr/bin/env bash
# Builds Wordmill's artwork and sounds into the folder this script lives in.
#
#   answer_normal.bmp, answer_hover.bmp, answer_pressed.bmp
#       189 x 30, 24-bit BMP: the three looks of an answer button.  Everything
#       outside the rounded frame is pure red RGB(255,0,0); the program takes
#       the colour of the bottom-left pixel as the transparent colour.
#   score_panel.bmp   394 x 132, 256-colour BMP: background of the score panel.
#   wordmill.png      42 x 40 program icon (wordmill.ico: the same at 16/32/48).
#   wordmill.svg      the same icon as a square, scalable picture for the
#                     desktop's menu; wordmill-48.png, wordmill-128.png and
#                     wordmill-256.png are it drawn at those sizes.
#   Yes.wav, No.wav, End.wav
#       16-bit PCM, mono, 22050 Hz: right answer, wrong answer, end of game.
#
# Needs ImageMagick (convert), SoX and rsvg-convert (librsvg2-bin).  Safe to run again: every output is
# rebuilt from scratch and written byte-for-byte the same way each time.

set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

for tool in convert sox rsvg-convert; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "make_assets.sh: '$tool' not found (install imagemagick, sox and librsvg2-bin)" >&2
        exit 1
    }
done

# ---------------------------------------------------------------------------
# Answer buttons
# ---------------------------------------------------------------------------
W=189
H=30
R=8                       # corner radius of the outer frame
KEY='#ff0000'             # transparent colour, must stay exactly red

# Binary mask of the outer rounded shape: white inside, black outside, drawn
# without antialiasing so that no pixel is half red.
convert -size ${W}x${H} xc:black +antialias -fill white \
    -draw "roundrectangle 0,0 $((W - 1)),$((H - 1)) $R,$R" \
    -type Grayscale "$tmp/mask.png"

# answer_button OUT STROKE1 STROKE2 STROKE3 ...
# Fills the outer shape with the first colour, then draws each further colour
# as a rounded rectangle one pixel further in (a frame that fades inward),
# lays the dark body on top and cuts the corners back to pure red.
answer_button() {
    local out="$1"
    shift
    local inset=0 r=$R args=()
    for colour in "$@"; do
        args+=(-fill "$colour"
               -draw "roundrectangle $inset,$inset $((W - 1 - inset)),$((H - 1 - inset)) $r,$r")
        inset=$((inset + 1))
        r=$((r - 1))
    done
    # Body: a dark grey gradient, a little lighter at the top.
    convert -size ${W}x${H} gradient:'#3c3c3c'-'#282828' "$tmp/body.png"
    convert -size ${W}x${H} xc:black -fill white \
        -draw "roundrectangle $inset,$inset $((W - 1 - inset)),$((H - 1 - inset)) $r,$r" \
        "$tmp/bodymask.png"
    # Start from the outer colour, not red, so the antialiased strokes never
    # blend with the transparent colour at the edge of the shape.
    convert -size ${W}x${H} xc:"$1" "${args[@]}" "$tmp/frame.png"
    convert "$tmp/frame.png" "$tmp/body.png" "$tmp/bodymask.png" -composite \
        "$tmp/button.png"
    # Outside the outer shape: exactly red; inside: the drawn button.
    convert -size ${W}x${H} xc:"$KEY" "$tmp/button.png" "$tmp/mask.png" -composite \
        -alpha off -type TrueColor "BMP3:$tmp/out.bmp"
    mv -f "$tmp/out.bmp" "$here/$out"
}

# Normal: a quiet whitish-grey frame.
answer_button answer_normal.bmp  '#e6e6e6' '#b4b4b4' '#5a5a5a'
# Hover: a glowing yellow frame.
answer_button answer_hover.bmp   '#fff04a' '#e0c830' '#9a8a2c' '#5c5432'
# Pressed: a glowing pink frame.
answer_button answer_pressed.bmp '#ff8cc8' '#e060a4' '#98466e' '#5a3848'

# ---------------------------------------------------------------------------
# Score panel background
# ---------------------------------------------------------------------------
convert -size 394x132 gradient:'#d2dcec'-'#bccadf' \
    -fill none -stroke '#ffffff' -strokewidth 1 -draw 'rectangle 0,0 393,131' \
    -stroke '#eaeff7' -draw 'rectangle 1,1 392,130' \
    -alpha off -type Palette -colors 256 -compress None "BMP3:$tmp/panel.bmp"
mv -f "$tmp/panel.bmp" "$here/score_panel.bmp"

# ---------------------------------------------------------------------------
# Program icon: a rounded blue tile with a white "W", drawn at 8x and scaled
# down so the edges stay smooth.  The letter is a stroked path, not a font,
# so it looks the same on every machine.
# ---------------------------------------------------------------------------
S=8
IW=$((42 * S))
IH=$((40 * S))
convert -size ${IW}x${IH} xc:none \
    -fill '#00356a' -draw "roundrectangle 0,0 $((IW - 1)),$((IH - 1)) $((9 * S)),$((9 * S))" \
    \( -size ${IW}x${IH} gradient:'#1a6cc0'-'#004e98' \
       \( -size ${IW}x${IH} xc:black -fill white \
          -draw "roundrectangle $S,$S $((IW - 1 - S)),$((IH - 1 - S)) $((8 * S)),$((8 * S))" \) \
       -alpha off -compose CopyOpacity -composite \) \
    -compose Over -composite \
    -fill none -stroke white -strokewidth $((5 * S)) \
    -draw "stroke-linejoin round stroke-linecap round polyline $((9 * S)),$((11 * S)) $((15 * S)),$((29 * S)) $((21 * S)),$((16 * S)) $((27 * S)),$((29 * S)) $((33 * S)),$((11 * S))" \
    -stroke '#ffd84a' -strokewidth $((2 * S)) \
    -draw "stroke-linecap round line $((10 * S)),$((34 * S)) $((32 * S)),$((34 * S))" \
    -filter Lanczos -resize 42x40\! \
    "$tmp/icon_big.png"
convert "$tmp/icon_big.png" -strip -define png:exclude-chunks=date,time \
    "PNG32:$tmp/icon.png"
mv -f "$tmp/icon.png" "$here/wordmill.png"

# The .ico wants square pictures: centre the tile on a transparent square.
convert "$here/wordmill.png" -background none -gravity center -extent 42x42 \
    "$tmp/square.png"
convert "$tmp/square.png" \
    \( -clone 0 -resize 48x48 \) \( -clone 0 -resize 32x32 \) \( -clone 0 -resize 16x16 \) \
    -delete 0 "$tmp/icon.ico"
mv -f "$tmp/icon.ico" "$here/wordmill.ico"

# ---------------------------------------------------------------------------
# Desktop icon: the program icon's tile, "W" and underline on a square, in
# the board's blue, as a scalable picture and at the usual menu sizes.
# ---------------------------------------------------------------------------
cat > "$tmp/icon.svg" <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1a6cc0"/>
      <stop offset="1" stop-color="#004e98"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="54" fill="#00356a"/>
  <rect x="16" y="16" width="224" height="224" rx="47" fill="url(#tile)"/>
  <polyline points="56,70 92,180 128,100 164,180 200,70" fill="none" stroke="#ffffff"
            stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>
  <line x1="64" y1="210" x2="192" y2="210" stroke="#ffd84a" stroke-width="12"
        stroke-linecap="round"/>
</svg>
SVG
mv -f "$tmp/icon.svg" "$here/wordmill.svg"
for size in 48 128 256; do
    rsvg-convert -w $size -h $size "$here/wordmill.svg" -o "$tmp/icon-$size.png"
    convert "$tmp/icon-$size.png" -strip -define png:exclude-chunks=date,time \
        "PNG32:$tmp/icon-$size-clean.png"
    mv -f "$tmp/icon-$size-clean.png" "$here/wordmill-$size.png"
done

# ---------------------------------------------------------------------------
# Sounds
# ---------------------------------------------------------------------------
RATE=22050
# SoX options: no dither (repeatable output), 16-bit signed mono at $RATE.
SOX=(sox -D -R)
OUTFMT=(-r $RATE -c 1 -e signed-integer -b 16)

# note FILE SECONDS FREQ FADE_IN FADE_OUT [OVERTONE_LEVEL]
# A sine note with a quiet octave above it for a bit of brightness.
note() {
    local file="$1" len="$2" freq="$3" fin="$4" fout="$5" over="${6:-0.25}"
    "${SOX[@]}" -n -r $RATE -c 2 -b 16 -e signed-integer "$file" \
        synth "$len" sine "$freq" sine "$(awk -v f="$freq" 'BEGIN { printf "%.2f", f * 2 }')" \
        remix "1v0.75,2v$over" fade q "$fin" "$len" "$fout"
}

# Right answer: two quick rising notes, G5 then D6.
note "$tmp/y1.wav" 0.10 783.99 0.005 0.03
note "$tmp/y2.wav" 0.15 1174.66 0.005 0.09
"${SOX[@]}" "$tmp/y1.wav" "$tmp/y2.wav" "${OUTFMT[@]}" "$tmp/Yes.wav" norm -3
mv -f "$tmp/Yes.wav" "$here/Yes.wav"

# Wrong answer: a short low buzz that sags a little, softened by a low-pass.
"${SOX[@]}" -n -r $RATE -c 2 -b 16 -e signed-integer "$tmp/n.wav" \
    synth 0.22 triangle 190:170 square 190:170 \
    remix 1v0.7,2v0.22 lowpass 1400 fade q 0.01 0.22 0.09
"${SOX[@]}" "$tmp/n.wav" "${OUTFMT[@]}" "$tmp/No.wav" norm -4
mv -f "$tmp/No.wav" "$here/No.wav"

# End of the game: C5-E5-G5-C6, the last note held and left to ring out.
note "$tmp/e1.wav" 0.15 523.25 0.005 0.04
note "$tmp/e2.wav" 0.15 659.26 0.005 0.04
note "$tmp/e3.wav" 0.15 783.99 0.005 0.04
note "$tmp/e4.wav" 0.45 1046.50 0.005 0.38 0.3
"${SOX[@]}" "$tmp/e1.wav" "$tmp/e2.wav" "$tmp/e3.wav" "$tmp/e4.wav" \
    "${OUTFMT[@]}" "$tmp/End.wav" norm -3
mv -f "$tmp/End.wav" "$here/End.wav"

echo "Assets written to $here"
