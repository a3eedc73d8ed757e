#!/usr/bin/env bash
# Starts elcalc's windows on a virtual X display with a window manager, and
# saves a screenshot of each into docs/: as they open with no theme, at 1×
# and at 2× display scale, and under the colour schemes and fonts of the
# desktops people run, through the qt6ct platform theme: KDE's Breeze Dark,
# GTK's Adwaita:dark, and qt6ct's own light and dark schemes with a 14 pt
# serif application font. Beside the windows: results that outgrow their
# fields, tooltips as resting the pointer on a result brings them up (the
# divider's R1 among them, cut to the screen at 2×), R1's details panel, and
# a message box. Prints, for each, the contrast of the formula lines and of
# β's text against their grounds, and where R1's tooltip and panel stand.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/install-deps.sh test qt6ct
bash scripts/build.sh release elcalc-screenshots

start_virtual_desktop window-manager

config=$(mktemp -d)
at_exit "rm -rf '$config'"

# A qt6ct configuration: its colour scheme file and application font.
qt6ct_config() {
    local name=$1 scheme=$2 font=$3
    mkdir -p "$config/$name/qt6ct"
    cat > "$config/$name/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=$scheme
custom_palette=true
standard_dialogs=default

[Fonts]
general="$font,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
}

qt6ct_config breeze-dark "$PWD/scripts/colour-schemes/breeze-dark.conf" "DejaVu Sans,10"
qt6ct_config adwaita-dark "$PWD/scripts/colour-schemes/adwaita-dark.conf" "DejaVu Sans,11"
qt6ct_config qt6ct-light /usr/share/qt6ct/colors/airy.conf "DejaVu Serif,14"
qt6ct_config qt6ct-dark /usr/share/qt6ct/colors/darker.conf "DejaVu Serif,14"

shoot() {
    local folder=$1
    shift
    mkdir -p "$folder"
    echo "== $folder"
    env QT_QPA_PLATFORM=xcb "$@" build/release/elcalc-screenshots "$folder"
}

shoot docs
shoot docs/2x QT_SCALE_FACTOR=2
for name in breeze-dark adwaita-dark qt6ct-light qt6ct-dark; do
    for scale in 1 2; do
        folder=docs/$name
        [ "$scale" = 1 ] || folder=docs/$name/2x
        shoot "$folder" QT_SCALE_FACTOR=$scale QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$config/$name"
    done
done
