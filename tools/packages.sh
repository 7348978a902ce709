# shellcheck shell=bash
# Sourced by ./play and ./check, in the top folder.
#
#   install_packages <section>...    installs what is missing of those sections of packages.txt

listed_packages() {
    local section
    for section; do
        awk -v wanted="[$section]" '/^\[/ { on = $1 == wanted; next } on && /^[a-z0-9]/ { print $1 }' \
            packages.txt
    done
}

installed_packages() {
    dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' |
        awk '$1 == "installed" { print $2 }'
}

install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: going on as if all that packages.txt lists were installed." >&2
        return
    fi

    local missing
    mapfile -t missing < <(comm -23 <(listed_packages "$@" | sort -u) <(installed_packages | sort -u))
    ((${#missing[@]} > 0)) || return 0
    echo "Installing ${missing[*]}"

    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get --quiet -o DPkg::Lock::Timeout=120)
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "There is no sudo: install them as root, and try again." >&2
            return 1
        fi
        apt=(sudo "${apt[@]}")
    fi

    # The simulation fails when apt has no lists yet, the installation when they are out of date.
    local install=(install --yes --no-install-recommends "${missing[@]}")
    if apt-get --simulate "${install[@]}" &>/dev/null && "${apt[@]}" "${install[@]}" </dev/null; then
        return
    fi
    "${apt[@]}" update </dev/null
    "${apt[@]}" "${install[@]}" </dev/null
}
