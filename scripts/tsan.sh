#!/usr/bin/env bash
# Builds the threaded tests with ThreadSanitizer into build-tsan/ (or $1) and runs them: MIDI
# messages arrive on a receive thread while the main thread learns, removes and saves, and
# the parameter registry is read from another thread while the main thread registers, an
# audio thread analyses buffers while the main thread takes and reads the analysis, the
# online service's request workers hand their results to the main thread's task queue, a
# receive thread posts to that queue while apps are made and torn down, and file dialogs are
# waited for on a thread of their own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Compiler-cache entries hold paths relative to the checkout, so a clone in another folder
# reuses what an earlier build on this machine compiled.
export CCACHE_BASEDIR="$root"
build="${1:-$root/build-tsan}"
cmake -S "$root" -B "$build" -G Ninja -DVESTREL_TSAN=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target test_toolkit test_params test_audio test_online test_app
# Any report fails the run.
export TSAN_OPTIONS="halt_on_error=1"
"$build/tests/test_toolkit" --gtest_filter='ofxMidi*:DialogTest*' --gtest_brief=1
"$build/tests/test_params" --gtest_filter='Midi*:ParameterServiceTest.LookupsFromAnotherThreadDuringRegistration' --gtest_brief=1
"$build/tests/test_audio" --gtest_filter='AudioSourceThreads*' --gtest_brief=1
"$build/tests/test_online" --gtest_filter='LibraryServiceTest*:LibraryDownloadTest*' --gtest_brief=1
"$build/tests/test_app" --gtest_filter='TaskQueue*' --gtest_brief=1
