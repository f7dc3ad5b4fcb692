#!/usr/bin/env bash
# Installs the Debian packages the build, the program, the package and the tests need (only
# what is missing). The user's guide is rendered by python3-markdown and WeasyPrint.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libmariadb-dev mariadb-server mariadb-client galera-4 rsync
  libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev liborcus-dev libfreexl-dev
  fonts-noto-core poppler-utils xvfb xauth qt6-qpa-plugins python3 qt6-translations-l10n
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin man-db
  weasyprint python3-markdown
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
