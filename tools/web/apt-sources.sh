#!/usr/bin/env bash
# tools/web/apt-sources.sh DIR: an apt configuration of our own in DIR whose only sources are the
# machine's own Debian sources turned into source-package sources (deb -> deb-src), so
# `apt-get -c DIR/apt.conf source PKG` fetches Debian's source of PKG without touching the
# machine's apt state. Prints the path of apt.conf.
set -euo pipefail
dir=$(realpath -m "$1")
mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/preferences.d"
. /etc/os-release
codename=${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}

# Only the Debian suites (this release and its updates and security suites) become sources:
# other repositories the machine may carry publish no source packages.
out="$dir/sources.list.d/debian-src.sources"
: >"$out"
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -e $f ]] || continue
  # deb822 stanzas are separated by blank lines; keep those of our release, typed deb-src.
  awk -v codename="$codename" '
    BEGIN { RS=""; ORS="\n\n" }
    {
      if ($0 ~ /(^|\n)Enabled:[ \t]*no/) next
      if ($0 !~ /(^|\n)Types:[^\n]*deb([ \t\n]|$)/) next
      if ($0 !~ ("(^|\n)Suites:[^\n]*" codename)) next
      n = split($0, lines, "\n"); s = ""
      for (i = 1; i <= n; i++) {
        line = lines[i]
        if (line ~ /^#/) continue
        if (line ~ /^Types:/) line = "Types: deb-src"
        s = s line "\n"
      }
      printf "%s\n", s
    }' "$f" >>"$out"
done
list="$dir/sources.list"
: >"$list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -e $f ]] || continue
  grep -E "^deb[[:space:]].*[[:space:]]$codename(-updates|-security|/updates)?([[:space:]]|$)" "$f" |
    sed -E 's/^deb([[:space:]])/deb-src\1/' >>"$list" || true
done
if [[ ! -s $out && ! -s $list ]]; then
  echo "apt-sources: no Debian $codename sources found in /etc/apt to derive source packages from" >&2
  exit 1
fi
cat >"$dir/apt.conf" <<CONF
Dir::Etc::sourcelist "$list";
Dir::Etc::sourceparts "$dir/sources.list.d";
Dir::Etc::preferencesparts "$dir/preferences.d";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
Dir::State::status "/var/lib/dpkg/status";
APT::Get::AllowUnauthenticated "false";
CONF
echo "$dir/apt.conf"
