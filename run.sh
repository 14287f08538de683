#!/usr/bin/env bash
# Installs what the app needs, builds it and starts it in a window.
#   ./run.sh --web   builds the web version into build-web/site and serves it on 127.0.0.1, port
#                    KANA_WEB_PORT (default 8080)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = --web ]; then
  bash scripts/web/build-site.sh
  exec python3 tools/web/serve.py build-web/site "${KANA_WEB_PORT:-8080}"
fi
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/kana "$@"
