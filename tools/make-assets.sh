#!/usr/bin/env bash
# Rebuilds every generated asset (fonts, pictures, sprite descriptions, sounds,
# songs, playlist) from the sources in tools/assetgen. Deterministic: running it
# again gives the same files. The results are committed, so the game itself
# needs none of these tools.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-packages.sh python3-fontforge python3-numpy python3-pil vorbis-tools

# Debian's own Python: its modules (fontforge, numpy, PIL) live there.
# Fixed font time stamps keep the fonts byte-identical between runs.
export SOURCE_DATE_EPOCH=1767225600
/usr/bin/python3 tools/assetgen/make_assets.py "$PWD" 2> >(grep -v '^Program root' >&2)
