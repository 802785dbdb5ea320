#!/bin/sh
# The compiler launcher of qx_sources_alone (SourcesAlone.cmake): the source is only
# checked (-fsyntax-only, its dependencies still written for the next build), and its
# object is an empty file, so that the build counts it as done until the source or a
# header it includes changes. The rest of the command may begin with the build's
# compiler cache (ccache), which then keeps a check that passed: its key holds the
# source's and its headers' paths relative to the source tree, and not the build
# folder (a syntax check writes no debug information that could name it), so a fresh
# clone of the same sources, wherever it lies, finds the checks an earlier one passed.
object=""
previous=""
for argument in "$@"; do
  [ "$previous" = "-o" ] && object="$argument"
  previous="$argument"
done
: "${CCACHE_BASEDIR:=$(cd "$(dirname "$0")/.." && pwd)}"
CCACHE_NOHASHDIR=1
export CCACHE_BASEDIR CCACHE_NOHASHDIR
"$@" -fsyntax-only || exit $?
: > "$object"
