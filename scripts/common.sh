# What the scripts share, so each is written once. Read with
#   source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# right after `set -euo pipefail`.

# Slow dependency builds (Chipmunk2D, the browser's libraries, emscripten's cache, the browser test
# tools, Debian source packages) are kept here, outside the clone, so a fresh build tree reuses them.
wavelorn_cache=${WAVELORN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wavelorn}

# How many compilers or tests run at once: JOBS when given, else every processor up to eight, since
# the machine is often shared.
wavelorn_jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if [[ -z "${JOBS:-}" ]] && ((wavelorn_jobs > 8)); then wavelorn_jobs=8; fi

# Warnings are errors in CI (CI=true). Builds configured from a preset keep the preset's own choice
# otherwise (the dev preset turns it on); the others build with warnings shown.
wavelorn_werror=OFF
if [[ "${CI:-}" == "true" ]]; then wavelorn_werror=ON; fi
wavelorn_preset_werror=()
if [[ "$wavelorn_werror" == "ON" ]]; then wavelorn_preset_werror=(-DWAVELORN_WERROR=ON); fi

# Installs Debian packages from the system's archive, as root or through sudo.
wavelorn_apt_install() {
  local sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "$@"
}
