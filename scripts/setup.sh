#!/usr/bin/env bash
# Sets up whatever is missing on a Debian machine: system packages, the build, the
# demo database and its connection file. Safe to run again; it skips what is there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QX_BUILD_DIR:-$here/build}"

packages=(build-essential cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
          unixodbc unixodbc-dev odbcinst libsqliteodbc libsqlite3-dev
          postgresql odbc-postgresql
          googletest libgtest-dev fonts-liberation locales tzdata)
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The locales the tests run under: scripts/test.sh runs every test on a Portuguese
# desktop's locale, as the program's users run it, and one test runs under each of these
# and "C". A fresh machine has none of them. Each is enabled in /etc/locale.gen, the
# list that Debian's locales package generates again whenever it is upgraded, so that
# the generated locale stays.
test_locales=(pt_BR.UTF-8 de_DE.UTF-8 en_US.UTF-8)
# "pt_BR.UTF-8" is listed by "locale -a" as "pt_BR.utf8".
locale_present() {
  local want
  want="$(printf '%s' "$1" | tr 'A-Z' 'a-z' | tr -d '-')"
  locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-' | grep -qxF "$want"
}
missing_locales=()
for l in "${test_locales[@]}"; do
  locale_present "$l" || missing_locales+=("$l")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating the locales: ${missing_locales[*]}"
  # Each one's line uncommented, or added when the file lacks it; the file is written
  # over in place, keeping its owner and mode.
  list="$(cat /etc/locale.gen 2>/dev/null || true)"
  for l in "${missing_locales[@]}"; do
    line="$l UTF-8"
    pattern="^[#[:space:]]*${l//./\\.}[[:space:]]+UTF-8[[:space:]]*\$"
    if grep -qE "$pattern" <<<"$list"; then
      list="$(sed -E "s/${pattern}/${line}/" <<<"$list")"
    else
      list="$(printf '%s\n%s' "$list" "$line")"
    fi
  done
  printf '%s\n' "$list" | $sudo_cmd tee /etc/locale.gen >/dev/null
  $sudo_cmd locale-gen --keep-existing >/dev/null
  for l in "${missing_locales[@]}"; do
    locale_present "$l" || { echo "setup: the locale $l could not be generated (locale-gen, /etc/locale.gen)" >&2; exit 1; }
  done
fi

# The SQLite ODBC driver registers itself as "SQLite3"; make sure the name resolves.
if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  driver="$(dpkg -L libsqliteodbc | grep -m1 'libsqlite3odbc\.so$')"
  printf '[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%s\nSetup=%s\n' "$driver" "$driver" > /tmp/qx-odbcinst.ini
  $sudo_cmd odbcinst -i -d -f /tmp/qx-odbcinst.ini >/dev/null
fi

# The PostgreSQL driver registers itself as "PostgreSQL Unicode" (the tests' server and
# the server demo's connect strings name it); make sure the name resolves.
if ! odbcinst -q -d -n "PostgreSQL Unicode" >/dev/null 2>&1; then
  driver="$(dpkg -L odbc-postgresql | grep -m1 'psqlodbcw\.so$')"
  printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\nDriver=%s\n' "$driver" > /tmp/qx-odbcinst.ini
  $sudo_cmd odbcinst -i -d -f /tmp/qx-odbcinst.ini >/dev/null
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The demo database is rebuilt when the schema or the generator changed.
demo="$build/demo"
mkdir -p "$demo"
stamp="$(cat "$here"/schema/sql/*.sql "$here"/schema/demo/*.cpp "$build/bin/qxdemo" | sha1sum | cut -d' ' -f1)"
if [ ! -f "$demo/qxdemo.db" ] || [ ! -f "$build/bin/QXDEMO.INI" ] || [ "$(cat "$demo/stamp" 2>/dev/null)" != "$stamp" ]; then
  echo "Creating the demo database"
  "$build/bin/qxdemo" --database "$demo/qxdemo.db" --ini "$build/bin/QXDEMO.INI" --extension "$build/lib/libqxext.so"
  echo "$stamp" > "$demo/stamp"
fi
