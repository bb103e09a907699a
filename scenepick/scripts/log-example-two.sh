#!/bin/sh
# Example scene script: it only notes in the system log that it ran, with
# the arguments it was given.
logger -t scene-example "log-example-two ran: $*"
