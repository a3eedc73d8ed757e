#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt and
# checks the installed program: its desktop entry and AppStream data pass
# their validators, `elcalc --version` answers with no display, the manual
# pages are there, elcalc-eval calculates, and under Xvfb with a window
# manager the menu window shows with the window class that the desktop
# entry's StartupWMClass names.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/install-deps.sh test lintian dpkg-dev man-db
bash scripts/build.sh release
rm -f build/release/elcalc_*.deb
(cd build/release && cpack > /dev/null)
package="$(ls build/release/elcalc_*.deb)"
version="$(dpkg-deb --field "$package" Version)"
echo "== $package"
dpkg-deb --field "$package" Depends Recommends
dpkg-deb --field "$package" Recommends | grep -qw qt6-wayland

echo "== lintian"
lintian --fail-on error,warning --tag-display-limit 0 "$package"
echo "lintian: no errors, no warnings"

echo "== apt install"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package" > /dev/null
dpkg-query -W elcalc

echo "== the installed files"
entry=/usr/share/applications/org.elcalc.elcalc.desktop
desktop-file-validate "$entry"
echo "desktop-file-validate $entry: clean"
appstreamcli validate --no-net --pedantic /usr/share/metainfo/org.elcalc.elcalc.metainfo.xml
grep -q '^License: MIT$' /usr/share/doc/elcalc/copyright
echo "/usr/share/doc/elcalc/copyright: License: MIT"

echo "== elcalc --version, with no display"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/elcalc --version)
echo "$answer"
[ "$answer" = "elcalc $version" ]

echo "== man elcalc-eval"
protocol=$(MANWIDTH=80 man -P cat elcalc-eval 2> /dev/null)
grep -E '^ +elcalc-eval - ' <<< "$protocol"
grep -q 'TAB character' <<< "$protocol"
grep -q '"error"' <<< "$protocol"
man -w elcalc
echo "== elcalc-eval"
reply=$(printf 'CalcBeta\t2\t0.04\r\n' | /usr/bin/elcalc-eval)
echo "CalcBeta 2 0.04: $reply"
[ "$reply" = '[{"field":"β","text":"50.000"}]' ]

echo "== the installed elcalc under Xvfb and openbox"
start_virtual_desktop window-manager
/usr/bin/elcalc 2> /dev/null &
program=$!
at_exit "kill $program"
menu_shown() { xdotool search --onlyvisible --name '^主窗口$' > /dev/null 2>&1; }
if wait_until 120 menu_shown; then
    echo "the menu window 主窗口 is shown"
else
    echo "the menu window did not show within 120 s" >&2
    exit 1
fi
class=$(xprop -id "$(xdotool search --onlyvisible --name '^主窗口$' | head -1)" WM_CLASS)
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "$class; the desktop entry's StartupWMClass=$expected"
[[ "$class" == *", \"$expected\"" ]]
