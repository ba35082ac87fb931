# Sourced by the scripts that install Debian packages: one rule for doing it
# as root, through sudo, or not at all.

# require_root COMMAND: returns when this script can act as root (it is root,
# or sudo is there); else it says what to run as root and ends the script,
# rather than leaving "sudo: command not found".
require_root() {
  if [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null; then
    return 0
  fi
  echo "This needs root, and sudo is not installed. As root, run:" >&2
  echo "  $1" >&2
  echo "then start this script again." >&2
  exit 1
}

# as_root COMMAND...: runs an administrator's command, as root or through sudo.
as_root() {
  require_root "$*"
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# install_missing PACKAGE...: installs those of the packages not yet installed.
install_missing() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Wordmill needs Debian packages that are not installed: ${missing[*]}"
  require_root "apt-get update && apt-get install ${missing[*]}"
  as_root apt-get update
  # Through env: sudo leaves out the caller's environment.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}
