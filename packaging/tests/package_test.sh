# Sourced by the package tests once they have read the CPack configuration's path into
# `config`: reads the packages' `version` from it, starts a display of its own, so that the
# window manager the real-window test starts for the installed program ends with it and is never
# taken for another test's, and gives the test a scratch folder `work`, removed at exit,
# `fail` and `cpack_again_makes_the_same`.
fail() {
  echo "FAIL: $*"
  exit 1
}

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$config")
[ -n "$version" ] || fail "no version in $config"

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"; kill "$xvfb_pid" 2>/dev/null || true' EXIT

# `cpack_again_makes_the_same <package>...`: a second run of CPack must make every package byte
# for byte as the first did.
cpack_again_makes_the_same() {
  mkdir -p "$work/first"
  cp "$@" "$work/first/"
  cpack --config "$config" >"$work/cpack-again.log" || { cat "$work/cpack-again.log"; fail "cpack again"; }
  local package
  for package in "$@"; do
    cmp "$package" "$work/first/$(basename "$package")" || fail "a second cpack made another $(basename "$package")"
  done
  echo "a second cpack made the same bytes"
}
