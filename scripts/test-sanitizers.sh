#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UBSan into build-asan/
# (a folder of its own; the usual build/ stays as it is) and runs every test there, on
# the embedded file and on a private PostgreSQL server of the sanitizer build's own
# (scripts/pgserver.sh), which it stops again at the end.
# A report from the program's own code ends the test that met it, which then fails;
# tests/sanitizer-suppressions*.txt hold the few reports that come from inside the
# libraries the program uses, each with the reason. Takes several times as long as the
# usual run: it is not part of CI.
#
#   scripts/test-sanitizers.sh [ctest arguments]     e.g.  -R planning
#
# QX_JOBS sets the parallel jobs of the build and the tests (default 3);
# QX_TEST_DATABASES=embedded|server|both chooses what runs and QX_TEST_LOCALE the
# locale, as for scripts/test.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QX_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="${QX_JOBS:-3}"
databases="${QX_TEST_DATABASES:-both}"
case "$databases" in
  embedded) labels=(-L '^embedded$') ;;
  server) labels=(-L '^server$') ;;
  both) labels=() ;;
  *) echo "QX_TEST_DATABASES must be embedded, server or both, not \"$databases\"" >&2; exit 2 ;;
esac

source "$here/scripts/test-locale.bash"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

if [ "$databases" != embedded ]; then
  # The server of this build folder, not the usual build's (the tests find it under
  # their own build folder).
  trap 'QX_BUILD_DIR="$build" "$here/scripts/pgserver.sh" stop' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  QX_BUILD_DIR="$build" "$here/scripts/pgserver.sh" start --without-demo
  export QX_TEST_SERVER_REQUIRED=1
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizer-suppressions-leaks.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$here/tests/sanitizer-suppressions-ub.txt"
cd "$build"
status=0
ctest --output-on-failure --parallel "$jobs" "${labels[@]}" "$@" || status=$?
exit "$status"
