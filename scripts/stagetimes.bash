# Sourced by scripts/test and scripts/test-windows: the wall time of each stage of a run.
#   stage NAME    ends the stage that runs (if any) and starts the stage NAME
#   stage_failed  marks the stage that runs as failed (for a script that carries on after it)
#   stage_done    ends the stage that runs (before a script's exit with a status of its own)
# The script's end, however it comes, ends the last stage, marked failed when the script
# fails, and prints every stage's time. Each stage's line is also appended to the file
# $VARNHOLT_STAGE_TIMES when that is set: .ci/run prints it at its end, also after a failure.
# The script that sources this keeps its EXIT trap free for it, or calls stages_end "$?" first
# thing in its own.

_stage_script=$(basename "$0")
_stage_name=
_stage_start=0
_stage_mark=
_stage_lines=()

_stage_close() {
    [[ -n "$_stage_name" ]] || return 0
    local seconds=$((SECONDS - _stage_start)) line
    printf -v line '%-13s %-22s %3d:%02d%s' "$_stage_script" "$_stage_name" \
        $((seconds / 60)) $((seconds % 60)) "${_stage_mark:+  $_stage_mark}"
    _stage_lines+=("$line")
    if [[ -n "${VARNHOLT_STAGE_TIMES:-}" ]]; then
        echo "$line" >>"$VARNHOLT_STAGE_TIMES"
    fi
    _stage_name=
    _stage_mark=
}

stage() {
    _stage_close
    _stage_name=$1
    _stage_start=$SECONDS
}

stage_failed() { _stage_mark=failed; }

stage_done() { _stage_close; }

stages_end() {
    local status=$1
    if [[ $status -ne 0 && -n "$_stage_name" ]]; then
        _stage_mark=failed
    fi
    _stage_close
    if [[ ${#_stage_lines[@]} -gt 0 ]]; then
        echo "== Stage times ($_stage_script, minutes:seconds)"
        printf '%s\n' "${_stage_lines[@]}"
    fi
    return 0
}

trap 'stages_end "$?"' EXIT
