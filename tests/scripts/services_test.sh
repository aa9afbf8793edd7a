#!/usr/bin/env bash
# The test command's services run beside the machine's own: started on ports of their own,
# reachable at loopback only, the machine's pcscd, its socket and its servers untouched, and the
# stop ends exactly the processes the start made.
#   services_test.sh <source folder>
set -euo pipefail
source_dir=${1:?source folder}
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
    [ "${CI:-}" = true ] && fail "the services need root (as the test command runs them)"
    echo "skipped: the services need root"
    exit 0
fi
state=$(mktemp -d /tmp/drovana-services-test.XXXXXX)
chmod 0755 "$state" # the servers run as their own users
trap 'bash "$source_dir/scripts/services.sh" stop "$state" >/dev/null 2>&1 || true; rm -rf "$state"' EXIT

# Ports nobody holds (the reader takes two in a row), below the range the kernel hands out to
# the other tests' connections as their own ends, so that none of those takes one meanwhile.
ephemeral_low=$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
free_port() {
    local p
    for _ in $(seq 200); do
        p=$((20000 + RANDOM % (ephemeral_low - 20002)))
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null && continue
        (exec 3<>"/dev/tcp/127.0.0.1/$((p + 1))") 2>/dev/null && continue
        echo "$p"
        return 0
    done
    return 1
}
export DROVANA_SVC_FIREBIRD_PORT=$(free_port) DROVANA_SVC_MARIADB_PORT=$(free_port)
export DROVANA_SVC_READER_PORT=$(free_port)

# What the machine runs before: its pcscd and that one's socket.
machine_pcscd=$(tr -d '\0' </run/pcscd/pcscd.pid 2>/dev/null || true)
[ -n "$machine_pcscd" ] && [ -d "/proc/$machine_pcscd" ] || machine_pcscd=
socket_before=$(stat -c '%i' /run/pcscd/pcscd.comm 2>/dev/null || echo none)

exports=$(bash "$source_dir/scripts/services.sh" start "$state")
eval "$exports"
[ -S "${PCSCLITE_CSOCK_NAME:-}" ] || fail "no socket of the own pcscd: $exports"
case "$PCSCLITE_CSOCK_NAME" in "$state"/*) ;; *) fail "pcscd's socket outside the state folder" ;; esac
for port in "$DROVANA_SVC_FIREBIRD_PORT" "$DROVANA_SVC_MARIADB_PORT" "$DROVANA_SVC_READER_PORT" \
    "$((DROVANA_SVC_READER_PORT + 1))"; do
    listeners=$(ss -Hltn "sport = :$port" | awk '{print $4}')
    [ -n "$listeners" ] || fail "nothing listens on port $port"
    while read -r l; do
        case "$l" in 127.0.0.1:* | "[::1]:"*) ;; *) fail "port $port listens on $l" ;; esac
    done <<<"$listeners"
done
[[ "$DROVANA_TEST_FIREBIRD" == *"port=$DROVANA_SVC_FIREBIRD_PORT;"* ]] || fail "$DROVANA_TEST_FIREBIRD"
[[ "$DROVANA_TEST_MYSQL" == *"port=$DROVANA_SVC_MARIADB_PORT;"* ]] || fail "$DROVANA_TEST_MYSQL"
[[ "$DROVANA_TEST_PCSC" == *"port=$DROVANA_SVC_READER_PORT"* ]] || fail "$DROVANA_TEST_PCSC"
# The processes it started, named in its state folder.
own=
for f in firebird/firebird.pid mariadb/mysqld.pid pcscd/pcscd.pid; do
    pid=$(cat "$state/$f" 2>/dev/null) || fail "no $f"
    [ -d "/proc/$pid" ] || fail "the process of $f does not run"
    [ "$pid" != "$machine_pcscd" ] || fail "the machine's pcscd taken for the own one"
    own="$own $pid"
done
[ "$(stat -c '%i' /run/pcscd/pcscd.comm 2>/dev/null || echo none)" = "$socket_before" ] ||
    fail "the machine's pcscd socket changed"

# A server that does not end on SIGTERM (here stopped, as one that hangs in its shut-down): the
# stop waits its grace time, kills that one process and says which server it was.
firebird_pid=$(cat "$state/firebird/firebird.pid")
trap 'kill -CONT "$firebird_pid" 2>/dev/null || true
    bash "$source_dir/scripts/services.sh" stop "$state" >/dev/null 2>&1 || true; rm -rf "$state"' EXIT
kill -STOP "$firebird_pid"
stop_err=$(DROVANA_SVC_STOP_GRACE=1 bash "$source_dir/scripts/services.sh" stop "$state" 2>&1 \
    >/dev/null) || fail "the stop failed: $stop_err"
[[ "$stop_err" == *"firebird (process $firebird_pid) did not end"* ]] ||
    fail "the stop does not name the server that did not end: $stop_err"
for pid in $own; do
    # A zombie has ended; only its parent's reaping is left.
    [ -d "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ] &&
        fail "process $pid of the services still runs after the stop"
done
if [ -n "$machine_pcscd" ]; then
    [ -d "/proc/$machine_pcscd" ] || fail "the machine's pcscd ended"
fi
[ "$(stat -c '%i' /run/pcscd/pcscd.comm 2>/dev/null || echo none)" = "$socket_before" ] ||
    fail "the machine's pcscd socket changed"
echo "ok"
