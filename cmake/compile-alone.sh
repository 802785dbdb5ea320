#!/bin/sh
# The compiler launcher of qx_sources_alone (SourcesAlone.cmake): the source is only
# checked (-fsyntax-only, its dependencies still written for the next build), and its
# object is an empty file, so that the build counts it as done until the source or a
# header it includes changes. The rest of the command may begin with the build's
# compiler cache (ccache), which then keeps a check that passed (a failed one it never
# keeps): its key holds the source, the flags and every header the source read, with
# their paths relative to the source tree and not the build folder (a syntax check
# writes no debug information that could name it), so a fresh clone of the same
# sources, wherever it lies, finds the checks an earlier one passed. In ccache's depend
# mode it takes the headers from the compiler's dependency file instead of running the
# preprocessor once more, so a check it has not kept costs no more than without it.
object=""
previous=""
for argument in "$@"; do
  [ "$previous" = "-o" ] && object="$argument"
  previous="$argument"
done
: "${CCACHE_BASEDIR:=$(cd "$(dirname "$0")/.." && pwd)}"
CCACHE_NOHASHDIR=1
CCACHE_DEPEND=1
export CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_DEPEND
"$@" -fsyntax-only || exit $?
: > "$object"
