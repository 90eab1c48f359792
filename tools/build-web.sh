#!/usr/bin/env bash
# Builds the web version into build/web/site: a folder that any static web host
# serves as it is (index.html, the game's .js, .wasm and .data, a manifest, an
# icon and a service worker for offline play).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
tk_install_packages
tk_web_setup
tk_web_build release
echo "The web version is in build/web/site"
