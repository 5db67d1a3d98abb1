# Sourced by the package tests once they have read the CPack configuration's path into
# `config`: reads the packages' `version` from it, starts a display of its own, so that the
# window manager the real-window test starts for the installed program ends with it and is never
# taken for another test's, and gives the test a scratch folder `work`, removed at exit, and
# `fail`.
fail() {
  echo "FAIL: $*"
  exit 1
}

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$config")
[ -n "$version" ] || fail "no version in $config"

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"; kill "$xvfb_pid" 2>/dev/null || true' EXIT
