#!/usr/bin/env bash
# Makes the README's screenshot, docs/screenshot.png: the headless driver plays the start of a
# match against the computer on a copy of the built data set and takes the screen as the first
# puzzle is drawn. Run scripts/build.sh (or the plain build) first.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r build/data/. "$work"
./build/scribblot-headless --dir "$work" --start-time 1000 --script - <<SCRIPT
until-text AGAINST THE COMPUTER?
key enter
until-text MALE OR FEMALE CONTESTANT?
key right
key enter
until-text ANOTHER PLAYER?
key right
key enter
until-text YOUR NAME
type ZOE
key enter
until-text PRESS ENTER TO BEGIN 7200
key enter
wait ${SCREENSHOT_TICKS:-1700}
shot $PWD/docs/screenshot
SCRIPT
rm -f docs/screenshot.cga
echo "wrote docs/screenshot.png"
