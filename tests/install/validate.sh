#!/usr/bin/env bash
# The launcher and the AppStream file pass their validators.
#   validate.sh BUILD_DIR
set -u
dir="$1/packaging"
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fails=0
desktop-file-validate "$dir"/*.desktop || fails=1
appstreamcli validate --no-net --pedantic "$dir"/*.metainfo.xml || fails=1
exit $fails
