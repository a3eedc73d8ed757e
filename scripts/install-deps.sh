#!/usr/bin/env bash
# Installs the Debian packages elcalc needs to build, test and run, and any
# further packages named as arguments, but only those that are missing.
# Works as root or through sudo.
set -euo pipefail
source "$(dirname "$0")/common.sh"

packages=(
    g++ cmake make pkg-config python3
    clang libclang-rt-14-dev
    libgtest-dev nlohmann-json3-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n libfontconfig-dev
    fonts-noto-cjk fonts-arphic-uming fonts-dejavu-core
    xvfb xauth xdotool x11-utils
    desktop-file-utils appstream
    "$@"
)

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
