# Shared by the scripts beside it: installs what is missing, and builds.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Prints the packages needed to "play", or "all" of them.
list_packages() {
  local last='$'
  [ "$1" = all ] || last='/^# Checks only/'
  sed -n "1,${last}p" "$root/scripts/packages.txt" | grep -vE '^(#|$)'
}

install_packages() {
  local wanted missing sudo=()
  mapfile -t wanted < <(list_packages "$1")
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    [ -e "$root/build/build.ninja" ] || echo "Torvikan needs your system's equivalents of: ${wanted[*]}" >&2
    return
  fi
  mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -vxFf <(
    dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p'))
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}" >&2
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
  local preset=$1 folder=$root/$2
  shift 2
  if [ -n "${CI:-}" ]; then
    cmake -S "$root" --preset "$preset" -DTORVIKAN_WERROR=ON >&2
  elif [ ! -e "$folder/build.ninja" ]; then
    cmake -S "$root" --preset "$preset" >&2
  fi
  ninja -C "$folder" "$@" >&2
}
