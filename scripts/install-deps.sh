#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Non-interactive; packages already present are skipped.
set -euo pipefail

packages=(
    # tool chain
    cmake ninja-build ccache g++ mold clang lld libclang-rt-14-dev pkg-config python3
    clang-format-14
    libgtest-dev libgmock-dev libbenchmark-dev
    # libraries
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-ibase libqt6sql6-mysql
    libqt6sql6-odbc qt6-serialport-dev qt6-charts-dev qt6-multimedia-dev
    libcrypto++-dev nettle-dev libsqlite3-dev libzip-dev zlib1g-dev libjpeg-dev libbz2-dev libpcsclite-dev
    libxlsxwriter-dev
    # the fonts embedded in the report PDFs are subset by HarfBuzz
    libharfbuzz-dev libharfbuzz-subset0
    # the map: a web view with its script bridge, and the map library it shows
    qt6-webengine-dev qt6-webchannel-dev libjs-leaflet
    # German texts of Qt's own dialogs (print dialog, standard buttons)
    qt6-translations-l10n
    # real services and devices used by the tests
    firebird3.0-server firebird3.0-utils mariadb-server mariadb-client
    pcscd vsmartcard-vpcd socat xvfb unzip zip
    # the desktop of the end-to-end walk: a window manager, and the look at its root window
    openbox x11-utils
    # the mail sender: the services database (port "smtp") and the desktop mail hand-over
    netbase xdg-utils
    # the SMTP server of the mail sender tests (run by /usr/bin/python3) and their certificates
    python3-aiosmtpd openssl
    # the FTP server of the FTP client tests (run by /usr/bin/python3)
    python3-pyftpdlib
    # scanning: the scanner access library (its "test" and "pnm" devices serve the tests)
    libsane-dev libsane1 sane-utils
    # reading the exported PDF files back, and checking their structure
    poppler-utils qpdf
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -E "$@"; fi; }
export DEBIAN_FRONTEND=noninteractive
echo "installing: ${missing[*]}"
run apt-get update -qq
run apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
