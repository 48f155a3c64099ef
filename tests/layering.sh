#!/usr/bin/env bash
# The core never depends on the program around it: no file of the core folders includes a header of
# the shell, the pages, the dialog templates or Qt. Prints every offending line and fails on any.
#   layering.sh SOURCE_DIR
set -euo pipefail
cd "$1"
core_folders=(platform target model link stateprog)
forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](shell/|pages/|res/DialogTemplates|Qt|Q[A-Z]|q[a-z_]+\.h)'
if offending=$(grep -rnE "$forbidden" "${core_folders[@]}" res/Strings.*); then
    echo "the core includes headers of the shell, the pages or Qt:"
    echo "$offending"
    exit 1
fi
