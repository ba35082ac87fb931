#!/usr/bin/env bash
# tools/fresh-debian-check.sh [--board SHOT.png]
#
# Tries the README's test command the way a newcomer meets it, on a fresh
# Debian 12 made in a temporary folder (debootstrap --variant=minbase, plus
# git, ca-certificates and sudo), with the committed HEAD of this repository
# cloned into it:
#   1. a user on a system without sudo runs ./scripts/test.sh: one message
#      naming the packages to install as root, and nothing else happens;
#   2. a user with sudo runs it in their home: the setup installs through
#      sudo, and every test passes;
#   3. root runs it in /root (mode 0700): every test passes, the reruns as
#      another user included.
# With --board SHOT.png, root then builds and checks the package
# (./scripts/package.sh, ./scripts/check-package.sh, as CI does), a second
# fresh system installs it alone (apt install ./wordmill_*.deb), and
# the game starts there as a user on this machine's X display ($DISPLAY: an
# Xvfb with a window manager, e.g. openbox): a player is added in the player
# chooser, a game started, and the screen saved to SHOT.png to be looked at.
#
# Needs root, debootstrap and, for --board, xdotool and imagemagick. Takes a
# while (downloads, two builds); not part of CI. At most $WORDMILL_JOBS
# (8 unless set) build and test jobs run at a time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

shot=""
if [ "${1:-}" = "--board" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 [--board SHOT.png]" >&2; exit 2; }
  shot="$(realpath -m "$2")"
  [ -n "${DISPLAY:-}" ] || { echo "--board needs DISPLAY (an Xvfb with a window manager)" >&2; exit 2; }
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--board SHOT.png]" >&2
  exit 2
fi
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot, mount)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "$0 needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

# The Debian mirror this machine's apt uses.
mirror() {
  local uri
  uri="$(sed -n 's/^URIs: *\([^ ]*\/debian\)\/\?$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1)"
  [ -n "$uri" ] || uri="$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\/debian\)\/\? .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n1)"
  echo "${uri:-http://deb.debian.org/debian}"
}

work="$(mktemp -d /var/tmp/wordmill-fresh.XXXXXX)"
systems=()

# unmount_all SYSTEM: unmounts what make_system mounted, innermost first.
unmount_all() {
  local mount
  grep -oE " $1/[^ ]*" /proc/self/mounts | sort -r | while read -r mount; do
    umount "$mount" 2>/dev/null || umount -l "$mount"
  done
}

cleanup() {
  local system
  for system in "${systems[@]}"; do
    unmount_all "$system"
  done
  # Only once nothing is mounted inside: rm -rf would go into a bound /dev.
  if grep -q " $work/" /proc/self/mounts; then
    echo "still mounted, left in place: $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# make_system NAME: a fresh Debian 12 in $work/NAME, with proc, sys, dev,
# dev/pts and dev/shm mounted and a name server to reach the mirror.
make_system() {
  local system="$work/$1"
  systems+=("$system")
  echo "== a fresh Debian 12 in $system"
  debootstrap --variant=minbase --include=git,ca-certificates,sudo bookworm "$system" "$(mirror)" \
    >"$work/$1-debootstrap.log" 2>&1 || { tail -n 20 "$work/$1-debootstrap.log" >&2; exit 1; }
  mount -t proc proc "$system/proc"
  mount -t sysfs sys "$system/sys"
  mount --bind /dev "$system/dev"
  mount --bind /dev/pts "$system/dev/pts"
  mount -t tmpfs shm "$system/dev/shm"
  cp /etc/resolv.conf "$system/etc/resolv.conf"
}

# inside SYSTEM USER COMMAND: runs COMMAND in a login shell of USER in the
# system, in USER's home, with nothing of this shell's environment.
inside() {
  local system="$1" user="$2" home
  home="$(chroot "$system" getent passwd "$user" | cut -d: -f6)"
  chroot "$system" env -i HOME="$home" USER="$user" LOGNAME="$user" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    OMP_NUM_THREADS="${WORDMILL_JOBS:-8}" \
    runuser -u "$user" -- bash -lc "cd && $3"
}

# The committed HEAD, as a bundle each system clones from.
bundle="$work/wordmill.bundle"
git -C "$root" bundle create "$bundle" HEAD 2>/dev/null
clone='git -c advice.detachedHead=false clone -q /tmp/wordmill.bundle wordmill && cd wordmill'

results=()
result() {
  results+=("$1")
  echo "-- $1"
}

system="$work/tests"
make_system tests
cp "$bundle" "$system/tmp/"
chroot "$system" useradd --create-home --shell /bin/bash nosudo
chroot "$system" useradd --create-home --shell /bin/bash --groups sudo player
echo 'player ALL=(ALL) NOPASSWD: ALL' >"$system/etc/sudoers.d/player"
chmod 440 "$system/etc/sudoers.d/player"

echo "== 1. a user without sudo: ./scripts/test.sh"
mv "$system/usr/bin/sudo" "$system/usr/bin/sudo.away"
status=0
output="$(inside "$system" nosudo "$clone && ./scripts/test.sh" 2>&1)" || status=$?
mv "$system/usr/bin/sudo.away" "$system/usr/bin/sudo"
echo "$output"
if [ "$status" -ne 0 ] && grep -q "apt-get install .*fonts-dejavu-extra" <<<"$output" \
  && ! grep -q "command not found" <<<"$output"; then
  result "without sudo: exit $status, one message naming the packages: PASS"
else
  result "without sudo: exit $status: FAIL"
fi

echo "== 2. a user with sudo, in their home: ./scripts/test.sh"
if inside "$system" player "$clone && ./scripts/test.sh" 2>&1 | tee "$work/player.log" | tail -n 40; then
  result "user with sudo: $(grep -E 'tests passed' "$work/player.log" | tail -n1): PASS"
else
  result "user with sudo: $(grep -E 'tests passed|tests failed' "$work/player.log" | tail -n1): FAIL"
fi

echo "== 3. root, in /root (mode $(stat -c %a "$system/root")): ./scripts/test.sh"
if inside "$system" root "$clone && ./scripts/test.sh" 2>&1 | tee "$work/root.log" | tail -n 60; then
  result "root in /root: $(grep -E 'tests passed' "$work/root.log" | tail -n1): PASS"
else
  result "root in /root: $(grep -E 'tests passed|tests failed' "$work/root.log" | tail -n1): FAIL"
fi

if [ -n "$shot" ]; then
  echo "== 4. the package, built and checked by root"
  inside "$system" root "cd wordmill && ./scripts/package.sh && ./scripts/check-package.sh" \
    >"$work/package.log" 2>&1 || tail -n 40 "$work/package.log" >&2
  debs=("$system"/root/wordmill/wordmill_*.deb)
  [ -f "${debs[-1]}" ] || result "package build: FAIL"
  if grep -qx "check-package: all checks passed" "$work/package.log"; then
    result "package build and check-package.sh: $(basename "${debs[-1]}"): PASS"
  else
    result "check-package.sh: FAIL"
  fi
  if [ -f "${debs[-1]}" ]; then
    board="$work/board"
    make_system board
    cp "${debs[-1]}" "$board/tmp/"
    chroot "$board" useradd --create-home --shell /bin/bash player
    echo "== 5. the package alone on a fresh system: apt install ./$(basename "${debs[-1]}")"
    if inside "$board" root "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/wordmill_*.deb" \
      >"$work/install.log" 2>&1; then
      result "apt install of the package: PASS"
      # The game draws on this machine's X server, through its socket.
      mkdir -p "$board/tmp/.X11-unix"
      mount --bind /tmp/.X11-unix "$board/tmp/.X11-unix"
      inside "$board" player "cd /tmp && echo \$\$ >/tmp/wordmill.pid && DISPLAY='$DISPLAY' exec wordmill" \
        >"$work/game.log" 2>&1 &
      window() { timeout 60 xdotool search --sync --onlyvisible --name "$1" windowactivate --sync >/dev/null; }
      if window 'Список игроков'; then
        sleep 1
        xdotool key space # "Добавить", where the keyboard starts while there is no player
        window 'Новый игрок'
        xdotool type --delay 50 Anna
        xdotool key Return
        sleep 1
        xdotool key Return # "ОК" for the player just added
        sleep 1
        import -window root "${shot%.png}-chosen.png"
        xdotool key F2
        sleep 1.5
        import -window root "$shot"
        result "the board: ${shot%.png}-chosen.png and $shot saved, look at them"
      else
        cat "$work/game.log" >&2
        result "the game showed no player chooser: FAIL"
      fi
      kill "$(cat "$board/tmp/wordmill.pid")" 2>/dev/null || true
      wait
      echo "-- what the game said:"
      cat "$work/game.log"
    else
      tail -n 40 "$work/install.log" >&2
      result "apt install of the package: FAIL"
    fi
  fi
fi

echo "== summary ($((SECONDS / 60)) min)"
printf '%s\n' "${results[@]}"
! grep -q 'FAIL$' <<<"$(printf '%s\n' "${results[@]}")"
