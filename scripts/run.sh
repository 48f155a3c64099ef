#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the bundled example design.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
if [ -x build/korvandel ]; then
    exec build/korvandel examples/TrafficLight.kvd
fi
