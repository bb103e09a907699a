#!/bin/bash
# Stand-in for the image's scene script /usr/zorvik/bin/scene.sh: records
# the call; answers as canned, else silently.
. /run/devsim/standins/record.sh
devsim_standin scene.sh "$@"
