#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build, the tests and the GUI checks need,
# asking apt only for what is missing.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev qt6-multimedia-dev libqt6sql6-sqlite qt6-translations-l10n
          qt6-tools-dev qt6-l10n-tools
          libgtest-dev libbenchmark-dev
          fonts-noto-cjk xvfb xdotool imagemagick desktop-file-utils libxml2-utils time
          fairy-stockfish)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
