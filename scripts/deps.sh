#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# This is the one list; ./run and ./test both call it. Quick when nothing is missing.
#   scripts/deps.sh [--bench]   --bench: also what only the benchmarks use
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libglib2.0-dev
    # the preview's picture export: SVG through Qt's writer, PNG written row by row
    qt6-svg-dev libpng-dev
    # run time: the MIME database GIO finds handlers by, and the fonts the charts are drawn with
    shared-mime-info
    fonts-liberation fonts-liberation2 fonts-noto-core fonts-dejavu-core
    fonts-roboto-unhinted fonts-texgyre fonts-lobstertwo
    # tests: X server, window manager, notification area, input, screenshots
    xvfb xauth openbox trayer xdotool imagemagick x11-utils x11-xserver-utils dbus-daemon python3
    # tests: an X server with two monitors (Xorg's dummy video driver, two outputs)
    xserver-xorg-core xserver-xorg-video-dummy
    # Wayland sessions: Qt's Wayland platform; for the X11 compositing check and
    # the global shortcut's key grab, the X client library to build with; for
    # tests, a private weston and an X11 compositing manager
    qt6-wayland libxcb1-dev weston xcompmgr
    # tests: printing to a private CUPS server with a PDF printer
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    # tests: printers people own, from Debian's drivers: an A4 PostScript laser
    # (HP PPDs) and a Letter inkjet without custom sizes (hpcups)
    printer-driver-postscript-hp printer-driver-hpcups
    # tests: desktop entry checks, sanitizers and fuzzing, benchmarks (keys sent through XTest)
    desktop-file-utils clang-14 libclang-rt-14-dev libbenchmark-dev time libx11-6 libxtst6
    # tests: the sources' layout (./test checks it against .clang-format)
    clang-format
    # run time: Qt's own translations (its buttons and dialogs in the user's language)
    qt6-translations-l10n
    # run time: Qt's SVG icon engine (most desktops' icon themes, KDE's breeze
    # among them, are SVG)
    libqt6svg6
    # tests: a private accessibility bus and a real AT-SPI client walking both
    # programs; the clipboard read back after a copy made with the keyboard
    at-spi2-core python3-pyatspi xclip
    # tests and benchmarks: the icon themes the field's list shows applications,
    # sites and files with, as a desktop has them
    adwaita-icon-theme hicolor-icon-theme
    # Debian packages (CPack, dpkg-shlibdeps) and their checks
    dpkg-dev file appstream
    # tests: the autostart entry started as a desktop starts it (gio launch)
    libglib2.0-bin
    # build and run time: the field's sums and unit conversions
    libqalculate-dev
    # tests: the desktop's file index the field finds files through (updatedb
    # into a temporary database)
    plocate
    # tests: KDE's own global-shortcut service (kglobalaccel5), as Plasma runs it
    libkf5globalaccel-bin
    # tests: KDE Plasma's window manager on X11 with its own title bars
    kwin-x11 kwin-style-breeze
    # tests: panels that come after the launcher: waybar under a headless sway
    # (grim for its screenshots), Debian's StatusNotifierItem watcher and host
    sway waybar grim
    # tests: Xfce's own panel and its settings daemon, its notification area
    # hosting both kinds of icon
    xfce4-panel xfconf
    haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils
)
if [[ ${1:-} == --bench ]]; then
    packages+=(
        # benchmarks only: nothing beyond the tests' packages today (bench/startup.py
        # uses the StatusNotifierItem watcher and host above)
    )
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
    [[ $status == ii* ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Waits for another install to finish rather than failing on its lock.
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
