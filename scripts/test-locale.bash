# Sourced by scripts/test.sh and scripts/test-sanitizers.sh: the tests run under the
# locale of the program's users' desktops, pt_BR.UTF-8, unless QX_TEST_LOCALE names
# another ("C", "de_DE.UTF-8", ...). A locale this machine cannot make stops the run
# before any test: the tests would otherwise pass under "C" without a word.
# scripts/setup.sh generates pt_BR.UTF-8, de_DE.UTF-8 and en_US.UTF-8.
test_locale="${QX_TEST_LOCALE:-pt_BR.UTF-8}"
if [ -z "$test_locale" ] || [ -n "$(LC_ALL="$test_locale" locale 2>&1 >/dev/null)" ]; then
  echo "The locale \"$test_locale\" is not installed on this machine, so no test was run under it" \
       "(scripts/setup.sh generates pt_BR.UTF-8, de_DE.UTF-8 and en_US.UTF-8; QX_TEST_LOCALE chooses another)." >&2
  exit 1
fi
export LANG="$test_locale" LC_ALL="$test_locale"
