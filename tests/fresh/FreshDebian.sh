#!/usr/bin/env bash
# VadiLanguage adopted as a new user adopts it, in a fresh minimal Debian 12 that debootstrap makes
# from the Debian archive: nothing is installed there but what each step installs itself.
#   FreshDebian.sh make ROOT SOURCE          the system, with the project's files as the guide has
#                                            them, in /root/src/vadilanguage
#   FreshDebian.sh translator ROOT PACKAGES  a program of the translator alone, on the Debian package
#                                            libvadilanguage-dev, with no Qt installed
#   FreshDebian.sh subproject ROOT           a program that holds VadiLanguage by add_subdirectory,
#                                            with the libraries' dependencies alone installed
#   FreshDebian.sh guide ROOT                every command of examples/hello/README.md, as written
#   FreshDebian.sh remove ROOT
# The steps share the one system, in this order: each installs what its program needs on top of
# what the one before needed, which is less, and each checks that no more is there.
# Needs root, for debootstrap and chroot. DEBIAN_MIRROR names another mirror of the archive.
set -euo pipefail
checkout=/root/src/vadilanguage
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

# Runs a step of this script inside the system, with a clean environment and a /proc of its own
# that goes away with it.
in_root() {
  local root=$1
  shift
  local environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8
                     DEBIAN_FRONTEND=noninteractive)
  [ -z "${JOBS:-}" ] || environment+=(JOBS="$JOBS")
  unshare --mount --pid --fork --mount-proc="$root/proc" \
    chroot "$root" /usr/bin/env -i "${environment[@]}" bash "$checkout/tests/fresh/FreshDebian.sh" "$@"
}

install_packages() { apt-get install -y -q --no-install-recommends "$@"; }

# Fails when one of the Debian packages matching the patterns is installed.
refuse_installed() {
  local installed
  installed=$( (dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null || true) | awk '$1 == "ii" { print $2 }')
  if [ -n "$installed" ]; then
    echo "installed, and not to be: $installed" >&2
    exit 1
  fi
}

make_system() {
  local root=$1 source=$2
  rm -rf --one-file-system "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
  local security=${mirror%/debian}/debian-security
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\ndeb %s bookworm-security main\n' \
    "$mirror" "$mirror" "$security" > "$root/etc/apt/sources.list"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The project's files as a checkout has them: what git tracks, and new files not ignored.
  mkdir -p "$root$checkout"
  if git -C "$source" rev-parse --git-dir > /dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard |
      tar -C "$source" --null --files-from=- --ignore-failed-read -c | tar -C "$root$checkout" -x
  else
    tar -C "$source" --exclude='./build*' -c . | tar -C "$root$checkout" -x
  fi
  in_root "$root" inside-update
}

case "$1" in
  make) make_system "$2" "$3" ;;
  translator)
    mkdir -p "$2/tmp/packages"
    cp "$3"/libvadilanguage-dev_*.deb "$2/tmp/packages/"
    in_root "$2" inside-translator
    ;;
  subproject) in_root "$2" inside-subproject ;;
  guide) in_root "$2" inside-guide ;;
  remove) rm -rf --one-file-system "$2" ;;

  # Inside the system.
  inside-update) apt-get update -q ;;
  inside-translator)
    install_packages g++ cmake ninja-build pkgconf /tmp/packages/libvadilanguage-dev_*.deb
    refuse_installed 'libqt6*' 'qt6-*'
    # The program of the page on classes of one's own, found in /usr by CMake...
    "$checkout/tests/package/BuildPageProgram.sh" "$checkout/docs/own-classes.md" /tmp/own-classes "" Ninja
    # ... and a program through pkg-config.
    # shellcheck disable=SC2046
    c++ -o /tmp/translator-header-alone "$checkout/tests/programs/TranslatorHeaderAlone.cpp" \
      $(pkg-config --cflags --libs vadilanguage-translator)
    /tmp/translator-header-alone
    # The next step builds VadiLanguage itself.
    apt-get purge -y -q libvadilanguage-dev
    ;;
  inside-subproject)
    install_packages libfmt-dev libicu-dev qt6-base-dev
    refuse_installed gettext libgettextpo-dev qt6-tools-dev libgtest-dev googletest libbenchmark-dev
    ! command -v xgettext || { echo "xgettext is installed" >&2; exit 1; }
    EXPECT="The language files of hello are not checked against its forms: there is no lngtool" \
      "$checkout/tests/package/BuildExample.sh" "$checkout/tests/package/subproject" /tmp/subproject "" Ninja \
      -DVADILANGUAGE_SOURCE_DIR="$checkout"
    ;;
  inside-guide)
    # A machine without a display, as the guide says how to run the window there. A command that
    # starts the window runs until it is closed: it must still be running after ten seconds.
    export QT_QPA_PLATFORM=offscreen
    "$checkout/tests/package/CodeBlocks.sh" commands "$checkout/examples/hello/README.md" |
      awk '/ +# until you close the window$/ {
             sub(/ +# until you close the window$/, "")
             print "status=0; timeout 10 " $0 " || status=$?"
             print "[ $status -eq 124 ] || { echo \"the window ended with status $status\" >&2; exit 1; }"
             next
           }
           { print }' > /tmp/guide.sh
    cd ~
    bash -euxo pipefail /tmp/guide.sh
    ;;
  *)
    sed -n '4,14p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
