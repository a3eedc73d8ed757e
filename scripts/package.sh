#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt and
# starts the installed elcalc under Xvfb until its menu window shows.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
for tool in lintian:lintian dpkg-shlibdeps:dpkg-dev xdotool:xdotool; do
    if ! command -v "${tool%%:*}" > /dev/null; then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${tool#*:}"
    fi
done

bash scripts/build.sh release
rm -f build/release/elcalc_*.deb
(cd build/release && cpack > /dev/null)
package="$(ls build/release/elcalc_*.deb)"
echo "== $package"
dpkg-deb --field "$package" Depends Recommends

echo "== lintian"
lintian --fail-on error,warning --tag-display-limit 0 "$package"
echo "lintian: no errors, no warnings"

echo "== apt install"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package" > /dev/null
dpkg-query -W elcalc

echo "== the installed elcalc under Xvfb"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null || true' EXIT
sleep 1
DISPLAY="$display" /usr/bin/elcalc 2> /dev/null &
program=$!
if DISPLAY="$display" timeout 10 xdotool search --sync --onlyvisible --name '^主窗口$' > /dev/null; then
    echo "the menu window 主窗口 is shown"
    kill "$program"
else
    echo "the menu window did not show" >&2
    kill "$program" 2> /dev/null || true
    exit 1
fi
