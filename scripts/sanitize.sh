#!/usr/bin/env bash
# Builds Veldran and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (a debug build, so assertions are on too) and runs the whole suite there.
# Any memory fault, leak or undefined behaviour fails the test it happens in.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
veldran_install_packages
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDRAN_SANITIZE=ON
cmake --build build-asan --parallel "$(nproc)"
cd build-asan
# The in-process suite; the install checks, the end-to-end scenarios and the AT-SPI
# reading drive the built program from outside and run in ./test.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 --label-exclude 'e2e|install|a11y'
