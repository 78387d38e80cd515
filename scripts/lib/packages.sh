# need_packages PACKAGE...: installs the Debian packages that are missing, with apt-get, as root
# or through sudo. Elsewhere it only names them.
need_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Not a Debian or Ubuntu system: please install ${missing[*]} yourself." >&2
    return 0
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# What building everything needs: the compiler, CMake, GoogleTest, libpng, SDL2, CLI11, Boost
# (Asio and Beast, for the server and the native programs' online play) and OpenSSL (wss://).
build_packages=(cmake make g++ libgtest-dev libpng-dev libsdl2-dev libcli11-dev libboost-dev
  libssl-dev)
