#!/usr/bin/env bash
# Sets up what is missing and runs every test headless, on the embedded file and on a
# private PostgreSQL server of its own (scripts/pgserver.sh), which it stops again at
# the end, also when a test fails or the run is interrupted.
#   QX_TEST_DATABASES=embedded|server|both   what runs (both by default)
#   QX_TEST_JOBS=N   tests at once (by default one per processor)
#   QX_TEST_LOCALE=L   the workstation's locale the tests run under (LANG and LC_ALL):
#                      pt_BR.UTF-8 by default, as the program's users run it
# Further arguments go to ctest, e.g. scripts/test.sh -R Freight
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
databases="${QX_TEST_DATABASES:-both}"
case "$databases" in
  embedded) labels=(-L '^embedded$') ;;
  server) labels=(-L '^server$') ;;
  both) labels=() ;;
  *) echo "QX_TEST_DATABASES must be embedded, server or both, not \"$databases\"" >&2; exit 2 ;;
esac
"$here/scripts/setup.sh"
source "$here/scripts/test-locale.bash"
export QT_QPA_PLATFORM=offscreen
build="${QX_BUILD_DIR:-$here/build}"
demo_pid=""
if [ "$databases" != embedded ]; then
  trap '[ -z "$demo_pid" ] || kill "$demo_pid" 2>/dev/null; "$here/scripts/pgserver.sh" stop' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  "$here/scripts/pgserver.sh" start --without-demo
  # The server's demo (database qxdemo) is not what the tests read (they share one of
  # their own, tests/TestSchedule.cmake): it is made beside them.
  "$here/scripts/pgserver.sh" demo >"$build/pg/demo.log" 2>&1 &
  demo_pid=$!
  # Here a server that cannot be reached is a failure, not a skipped test.
  export QX_TEST_SERVER_REQUIRED=1
fi
cd "$build"
# The ODBC drivers as the build registers them, with no driver log (see CMakeLists.txt).
export ODBCSYSINI="$PWD/odbc"
status=0
jobs="${QX_TEST_JOBS:-$(nproc)}"
ctest --output-on-failure --parallel "$jobs" "${labels[@]}" "$@" || status=$?
if [ -n "$demo_pid" ]; then
  wait "$demo_pid" || true
  demo_pid=""
  cat "$build/pg/demo.log"
fi
exit "$status"
