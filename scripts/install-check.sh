#!/usr/bin/env bash
# Installs the game as a package would, then plays it from the installed tree as a player with
# a fresh home folder: the tree is moved and made read-only, a match is won in the headless
# driver, the window starts, and the champion list must turn up in the player's state folder
# and be read back by the next run, with the installed tree unchanged. Then checks the desktop
# entries, the AppStream metadata and the man pages, and builds the .deb from the same release
# build, has lintian check it (no error, no warning, nothing pedantic), lists what it holds,
# starts the game from its files and has systemd check the server's unit.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
# cpack finds the package's dependencies with dpkg-shlibdeps (dpkg-dev), and needs file for it.
need_packages "${build_packages[@]}" xvfb desktop-file-utils appstream dpkg-dev file lintian man-db \
  systemd
# What a packager builds: the release preset, into build-release/.
build=build-release
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" >/dev/null

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
  stop_xvfb
}
trap cleanup EXIT
fail() {
  echo "install check: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/installed" >/dev/null
# An installed tree finds its data from its own folder, wherever it was moved.
mv "$work/installed" "$work/moved"
prefix=$work/moved
chmod -R a-w "$prefix"
tree() { (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(tree)

home=$work/home
mkdir -p "$home"
state=$home/.local/share/scribblot
# Root writes through read-only modes, so the player is someone else when we are root.
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
player() {
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" "${as_player[@]}" "$@"
}

setup='until-text AGAINST THE COMPUTER?
key right
key enter
until-text MALE OR FEMALE CONTESTANT?
key enter
until-text ANOTHER PLAYER?
key right
key enter
until-text YOUR NAME
type WINNER
key enter
until-text PLAYER 2
until-text MALE OR FEMALE CONTESTANT?
key right
key enter
until-text ANOTHER PLAYER?
key right
key enter
until-text YOUR NAME
type LOSER
key enter
until-text PRESS ENTER TO BEGIN 7200
key enter
until-text TYPE THE ANSWER BELOW'

# Which puzzle the first round draws depends on the data set: play up to it, read it off the
# mark file the game wrote, and start again from nothing.
player "$prefix/bin/scribblot-headless" --script - <<<"$setup" || fail "the headless driver did not start"
answer=$("$build/tests/install/played-round-answer" "$prefix/share/scribblot" "$state") ||
  fail "the first round marked no puzzle in $state"
rm -rf "$home/.local"

# Team 0 solves the first round; every other turn, the other team's chances and both speed
# rounds run out, so team 0 wins the match.
{
  echo "$setup"
  printf 'type %s\nkey enter\nuntil-text CORRECT ANSWER!\n' "$answer"
  for turn in 1 2 3 4 5 6 7; do printf 'until-text PRESS ENTER TO BEGIN 7200\nkey enter\n'; done
  printf 'until-text "YOU'"'"'VE WON THE MATCH!" 14400\nuntil-text PRESS ENTER TO CONTINUE 7200\n'
  printf 'key enter\nuntil-text DO YOU WANT TO PLAY AGAIN?\nkey right\nkey enter\n'
  printf 'until-text TO QUIT NOW\nkey enter\nexpect-exit 0\n'
} >"$work/win.script"
player "$prefix/bin/scribblot-headless" --script "$work/win.script" || fail "the match was not won"
[ -f "$state/chmlist" ] || fail "no champion list in $state"
grep -aq WINNER "$state/chmlist" || fail "the winner is not in $state/chmlist"
echo "install check: the match was won and the champion list is in the player's state folder"

start_xvfb
SDL_AUDIODRIVER=dummy player timeout 60 "$prefix/bin/scribblot" --screenshot-after 3 "$home/window.png" \
  2> >(grep -v ALSA >&2) || fail "the installed window did not run"
[ -s "$home/window.png" ] || fail "the installed window wrote no picture"
[ -f "$home/.config/scribblot/settings" ] || fail "the window kept no settings"
# An option is for its run only; a damaged settings file is named, ignored and left alone.
settings=$home/.config/scribblot/settings
window() {
  SDL_AUDIODRIVER=dummy player timeout 60 "$prefix/bin/scribblot" --screenshot-after 1 "$home/window.png" "$@"
}
kept=$(cat "$settings")
window --fullscreen --mute 2>/dev/null || fail "the window did not run in full screen"
[ "$(cat "$settings")" = "$kept" ] || fail "options given for one run changed the settings"
printf 'volume = loud\n' >"$settings"
warning=$(window 2>&1 >/dev/null | grep -v ALSA || true)
[[ "$warning" == *"ignoring the settings file"*"$settings"* ]] || fail "no warning for damaged settings: $warning"
[ "$(cat "$settings")" = "volume = loud" ] || fail "the damaged settings file was overwritten"
echo "install check: the installed window ran and kept its settings"

# A missing folder is named before any window opens: no display is needed to hear of it.
set +e
message=$(env -u DISPLAY "$prefix/bin/scribblot" --dir "$work/missing" 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] && [[ "$message" == *"$work/missing"* ]] ||
  fail "a missing folder gave status $status and \"$message\""

player "$prefix/bin/scribblot-headless" --script - <<'SCRIPT' || fail "the champion was not read back"
until-text AGAINST THE COMPUTER?
key enter
until-text RETURNING CHAMP?
key enter
until-text USE UP/DOWN CURSOR KEYS
until-text WINNER
key enter
until-text "WINNER, PRESS ENTER TO BEGIN" 3600
key enter
until-text TYPE THE ANSWER BELOW
key esc
until-text TO QUIT NOW
key enter
expect-exit 0
SCRIPT
echo "install check: the next run read the champion back"

[ "$(tree)" = "$before" ] || fail "the installed tree changed"
echo "install check: the installed tree is unchanged"

desktop-file-validate "$prefix"/share/applications/*.desktop
for entry in "$prefix"/share/applications/*.desktop; do
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$program" ] || fail "$entry starts $program, which is not installed"
done
[ -f "$prefix"/share/applications/*.draw.desktop ] || fail "the maker has no desktop entry"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml

# Every option of a program's --help (its usage line and its list) is in its man page's synopsis
# and among its options.
section() { sed -n "/^$1\$/,/^[A-Z]/p"; }
for program in scribblot scribblot-draw scribblot-headless scribblot-server; do
  page=$(MANWIDTH=500 LC_ALL=C man -l "$prefix/share/man/man6/$program.6.gz" | col -b)
  for option in $("$prefix/bin/$program" --help 2>&1 | grep -E '^usage:|^ +--' | grep -oE -- '--[a-z-]+' | sort -u); do
    section SYNOPSIS <<<"$page" | grep -q -- "$option" || fail "man $program: no $option in the synopsis"
    section OPTIONS <<<"$page" | grep -q -- "$option" || fail "man $program: $option is not explained"
  done
done
section "SEE ALSO" <<<"$(MANWIDTH=500 LC_ALL=C man -l "$prefix/share/man/man6/scribblot.6.gz")" |
  grep -q "scribblot-draw(6)" || fail "man scribblot does not name scribblot-draw"
echo "install check: the desktop entries, the metadata and the man pages are whole"

(cd "$build" && rm -f scribblot_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/scribblot_*.deb)
echo "install check: $deb"
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
dpkg-deb --contents "$deb" | awk '{print $6}'
lintian --pedantic --fail-on error,warning,pedantic "$deb" || fail "lintian finds fault with $deb"
# The package keeps the programs in usr/games, beside usr/share, where they find the data set.
dpkg-deb --extract "$deb" "$work/deb"
mkdir -p "$work/deb-home"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/deb-home" \
  "$work/deb/usr/games/scribblot-headless" --script - <<<'until-text AGAINST THE COMPUTER?' ||
  fail "the packaged game did not start from usr/games"
echo "install check: lintian passes the package, and the game starts from its files"

# The server's unit starts the packaged server, as systemd reads it.
unit=$(find "$work/deb" -path '*/systemd/system/scribblot-server.service')
[ -n "$unit" ] || fail "the package has no scribblot-server.service"
server=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$unit")
[ -x "$work/deb$server" ] || fail "the unit starts $server, which the package does not hold"
"$work/deb$server" --version | grep -q "^scribblot-server " || fail "the packaged server does not run"
# As it would be once installed: the unit as it stands but for where its program is now.
sed "s|^ExecStart=$server|ExecStart=$work/deb$server|" "$unit" >"$work/scribblot-server.service"
systemd-analyze verify --man=no "$work/scribblot-server.service" || fail "systemd finds fault with $unit"

echo "install check: the server's unit starts the packaged server"
