#!/usr/bin/env bash
# The metainfo passes AppStream's own checks offline, its newest release is the
# version being built (a version bump without a release entry fails here), its
# project licence is the one LICENSE gives, and every screenshot it shows is a
# picture in docs/.
#
#   check-metainfo.sh METAINFO PROJECT_VERSION DOCS_DIR LICENSE
set -euo pipefail
metainfo=$1 version=$2 docs=$3 license=$4
status=0

appstreamcli validate --no-net --explain "$metainfo" || status=1

# AppStream lists releases newest first.
newest=$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
if [ "$newest" != "$version" ]; then
  echo "newest release in $metainfo is '$newest', but the project's version is $version" >&2
  status=1
fi

# LICENSE opens with the licence's name: "MIT License" is SPDX's MIT.
spdx=$(sed -n '1s/ License$//p' "$license")
named=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
if [ -z "$spdx" ] || [ "$named" != "$spdx" ]; then
  echo "$metainfo names project_license '$named', but LICENSE is '$(head -n 1 "$license")'" >&2
  status=1
fi

images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
for url in $images; do
  if [ ! -f "$docs/${url##*/}" ]; then
    echo "screenshot $url has no picture docs/${url##*/}" >&2
    status=1
  fi
done
exit $status
