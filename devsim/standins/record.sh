# Shared part of every stand-in tool (sourced, not run).
#
# devsim_standin TOOL ARGS... appends one line to $DEVSIM_LOG/calls.log,
# a JSON array of strings: the tool name, then each argument as given
# (so spaces, quotes and line ends inside an argument survive), e.g.
#   ["amixer","sset","Master","50%"]
# Then, when the test left an executable $DEVSIM_LOG/canned/TOOL, it takes
# its place (same arguments, same stdin; its output and exit status become
# the tool's). Otherwise the tool prints nothing and succeeds.
#
# devsim_standin_real TOOL REAL ARGS... records the same way and, without
# a canned answer, runs the real program REAL with the arguments instead.

# Sets REPLY to the argument as a JSON string.
devsim_json_string() {
  local s=$1 LC_ALL=C
  s=${s//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//$'\n'/\\n}
  s=${s//$'\r'/\\r}
  s=${s//$'\t'/\\t}
  if [[ $s == *[$'\001'-$'\037'$'\177']* ]]; then
    local out="" c i code
    for ((i = 0; i < ${#s}; i++)); do
      c=${s:i:1}
      if [[ $c == [$'\001'-$'\037'$'\177'] ]]; then
        printf -v code '\\u%04x' "'$c"
        out+=$code
      else
        out+=$c
      fi
    done
    s=$out
  fi
  REPLY="\"$s\""
}

# Appends the call line; runs the canned answer in this process's place
# when there is one.
devsim_record() {
  local tool=$1 log=${DEVSIM_LOG:-/run/devsim/log} line arg
  shift
  devsim_json_string "$tool"
  line="[$REPLY"
  for arg in "$@"; do
    devsim_json_string "$arg"
    line+=",$REPLY"
  done
  printf '%s]\n' "$line" >>"$log/calls.log"
  if [[ -x $log/canned/$tool && ! -d $log/canned/$tool ]]; then
    exec "$log/canned/$tool" "$@"
  fi
}

devsim_standin() {
  devsim_record "$@"
  exit 0
}

devsim_standin_real() {
  local tool=$1 real=$2
  shift 2
  devsim_record "$tool" "$@"
  exec "$real" "$@"
}
