# shellcheck shell=bash
# Window look-ups on a virtual display that hold when a window comes or goes mid-search:
# xdotool ends on the X error raised by a window that closed between its listing and its
# query, which reads as "none found". So a wait asks again, and "gone" takes two looks.

# Every visible window whose name matches PATTERN, one id a line (none on an X error).
window_ids() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null || true
}

# Waits up to SECONDS for a window matching PATTERN and prints the first one's id.
wait_window() {
  local deadline=$((SECONDS + $1)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(window_ids "$2" | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.5
  done
  return 1
}

# True when no window matches PATTERN, twice in a row.
window_gone() {
  [ -z "$(window_ids "$1")" ] && sleep 0.5 && [ -z "$(window_ids "$1")" ]
}
