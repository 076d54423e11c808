# Sourced by the shell tests that need a tool the build machine may lack
# (Wine, Chromium, Slurm): skip_or_fail REASON... ends the test as skipped
# (exit 77, ctest SKIP_RETURN_CODE) with the reason on a machine of one's own,
# but as failed where the environment variable CI is true or 1 (as CI
# services and .ci/run set it): .ci/setup installs every such tool, so a CI
# run that lacks one proves less than it claims.

running_in_ci() {
  case ${CI:-} in
    [Tt][Rr][Uu][Ee] | 1) return 0 ;;
  esac
  return 1
}

skip_or_fail() {
  if running_in_ci; then
    echo "FAIL: $* (CI=$CI: a CI run must run this test; .ci/setup installs what it needs)"
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}
