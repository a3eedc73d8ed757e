#!/usr/bin/env bash
# Installs the Debian packages elcalc needs, but only those that are missing,
# as root or through sudo:
#   scripts/install-deps.sh run [package…]    what building and running the
#                                             program needs
#   scripts/install-deps.sh test [package…]   that, and what every test and
#                                             check of the test command needs
#   scripts/install-deps.sh package…          what running needs, and these
# The scripts that need more pass it as further packages.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# The compiler and CMake, Qt 6 with its SVG plugins and Chinese texts, the
# fonts the windows are drawn in, and what elcalc-eval and the manual pages
# are built with.
run=(
    g++ cmake make pkg-config gzip
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n libfontconfig-dev nlohmann-json3-dev
    fonts-noto-cjk fonts-arphic-uming fonts-dejavu-core
)
# The sanitizers and libFuzzer (clang), GoogleTest, the locale sources a
# decimal-comma locale is made from, the validators of the
# desktop entry and the AppStream data, and the real desktop the checks
# drive: Xvfb with openbox, xdotool, xclip and ImageMagick, session buses and
# the accessibility bus, the Orca screen reader with speech-dispatcher,
# fcitx5 with pinyin; and Wayland: Qt's Wayland plugin, the weston and sway
# compositors, and the Wayland clipboard tools.
test=(
    clang libclang-rt-14-dev libgtest-dev python3 locales
    desktop-file-utils appstream
    xvfb xauth x11-utils x11-xserver-utils xdotool xclip imagemagick openbox
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-xlib
    orca python3-speechd speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libasound2 libasound2-data procps
    fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6
    qt6-wayland weston sway wl-clipboard
)

packages=("${run[@]}")
case "${1:-}" in
    run) shift ;;
    test) shift; packages+=("${test[@]}") ;;
esac
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
