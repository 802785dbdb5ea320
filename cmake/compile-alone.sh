#!/bin/sh
# The compiler launcher of qx_sources_alone (SourcesAlone.cmake): the source is only
# checked (-fsyntax-only, its dependencies still written for the next build), and its
# object is an empty file, so that the build counts it as done until the source or a
# header it includes changes.
object=""
previous=""
for argument in "$@"; do
  [ "$previous" = "-o" ] && object="$argument"
  previous="$argument"
done
"$@" -fsyntax-only || exit $?
: > "$object"
