#!/usr/bin/env bash
# Remakes the picture corpus in fixtures/. Needs Python 3 and ImageMagick's
# convert; the tests use only the committed files, so neither is needed to
# build or test. BMP files are written byte by byte by write_fixtures.py; the
# JPEG variants come from convert, and their damaged forms are cut or patched
# from those. Files that fuzzing turned up (named in the test's table, not
# made here) are kept as they are.
set -euo pipefail
cd "$(dirname "$0")"
out=fixtures
raw="$(mktemp -d)"
trap 'rm -rf "$raw"' EXIT

mkdir -p "$out"
python3 write_fixtures.py bmp "$out" "$raw"

# -strip keeps dates and profiles out, so a remake gives the same bytes.
convert "$raw/quarters.ppm" -strip -quality 92 "$out/jpeg_baseline.jpg"
convert "$raw/quarters_grey.pgm" -strip -quality 92 -type Grayscale "$out/jpeg_grey.jpg"
convert "$raw/quarters.ppm" -strip -quality 92 -colorspace CMYK "$out/jpeg_cmyk.jpg"
convert "$raw/quarters.ppm" -strip -quality 92 -interlace JPEG "$out/jpeg_progressive.jpg"

cp "$out/jpeg_baseline.jpg" "$out/jpeg_named.bmp"
size=$(stat -c %s "$out/jpeg_baseline.jpg")
head -c $((size / 2)) "$out/jpeg_baseline.jpg" >"$out/jpeg_truncated.jpg"
head -c $((size * 2 / 3)) "$out/jpeg_progressive.jpg" >"$out/jpeg_progressive_truncated.jpg"
python3 write_fixtures.py claim-jpeg "$out/jpeg_baseline.jpg" "$out/jpeg_huge_claim.jpg" 65000 65000
python3 write_fixtures.py claim-jpeg "$out/jpeg_progressive.jpg" "$out/jpeg_progressive_huge_claim.jpg" 65000 65000

ls -l "$out"
