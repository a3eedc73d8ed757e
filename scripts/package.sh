#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt and
# starts the installed elcalc under Xvfb until its menu window shows.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/install-deps.sh lintian dpkg-dev xdotool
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
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package" > /dev/null
dpkg-query -W elcalc

echo "== the installed elcalc under Xvfb"
start_virtual_display
/usr/bin/elcalc 2> /dev/null &
program=$!
if timeout 10 xdotool search --sync --onlyvisible --name '^主窗口$' > /dev/null; then
    echo "the menu window 主窗口 is shown"
    kill "$program"
else
    echo "the menu window did not show" >&2
    kill "$program" 2> /dev/null || true
    exit 1
fi
