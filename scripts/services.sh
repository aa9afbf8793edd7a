#!/usr/bin/env bash
# Starts and stops the real services the tests use, beside whatever the machine runs itself:
#   services.sh start <state-dir>   prints "export ..." lines naming the servers for the tests
#   services.sh stop  <state-dir>
# Each service is a process of the script's own, with its folders below the state folder and a
# port of its own that it listens on at loopback only (DROVANA_SVC_FIREBIRD_PORT,
# DROVANA_SVC_MARIADB_PORT, DROVANA_SVC_READER_PORT; 3051, 3307 and 35973 unless set):
# - Firebird: a server with its own configuration, security database and lock folder;
# - MariaDB: a server with its own data folder and socket;
# - pcscd: a daemon in a mount namespace of its own, whose socket and pid file lie in the state
#   folder (the clients find it through PCSCLITE_CSOCK_NAME), with its own reader configuration:
#   the virtual reader's ports (the given one and the one above it) bound to loopback.
# The machine's own servers, pcscd and its socket are left as they are. A port that another
# program holds is an error. A start finds what an earlier start of the same state folder left
# running and uses it; the stop ends only what the script started, by its process id, and
# returns when those processes have ended (exit code 1 naming the server that did not).
# Tests create their own uniquely named databases on these servers and drop them after use.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cmd=${1:?start or stop}
state=$(realpath -m "${2:?state folder}")
firebird_port=${DROVANA_SVC_FIREBIRD_PORT:-3051}
mariadb_port=${DROVANA_SVC_MARIADB_PORT:-3307}
reader_port=${DROVANA_SVC_READER_PORT:-35973}
mkdir -p "$state"
log="$state/log"
mkdir -p "$log"

wait_tcp() { # host port tries
    for _ in $(seq "$3"); do
        (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
not_started() { # service log: says so, with the end of the service's log
    echo "$1 did not start; the end of its log:" >&2
    tail -n 20 "$log/$2" >&2 || true
}
port_open() { (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null; }

# ours <pid file> <program name>: the process of the pid file runs, and it is that program.
ours() {
    local pid
    [ -f "$1" ] || return 1
    pid=$(cat "$1" 2>/dev/null) || return 1
    [ -n "$pid" ] && [ -d "/proc/$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$2" ]
}

# alive <pid> <program name>: the process runs (a zombie has ended) and is still that program.
alive() {
    [ -d "/proc/$1" ] && [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] &&
        [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]
}
# gone <pid> <program name> <tenths of a second>: waits until the process has ended.
gone() {
    for _ in $(seq "$3"); do alive "$1" "$2" || return 0; sleep 0.1; done
    ! alive "$1" "$2"
}

# end <pid file> <program name>: ends the process of the pid file when it is ours and waits
# until it has ended: SIGTERM, after DROVANA_SVC_STOP_GRACE seconds (60 unless set) SIGKILL of
# that one process, each said on standard error. False when the process still runs after that.
stop_failed=
end() {
    if ours "$1" "$2"; then
        local pid grace=${DROVANA_SVC_STOP_GRACE:-60}
        pid=$(cat "$1")
        kill "$pid" 2>/dev/null || true
        if ! gone "$pid" "$2" $((grace * 10)); then
            echo "$2 (process $pid) did not end within $grace s of SIGTERM; sent SIGKILL" >&2
            kill -KILL "$pid" 2>/dev/null || true
            if ! gone "$pid" "$2" 300; then
                echo "$2 (process $pid) did not end, not even after SIGKILL" >&2
                stop_failed="$stop_failed $2"
                return 1
            fi
        fi
    fi
    rm -f "$1"
}

refuse_taken() { # port service
    if port_open 127.0.0.1 "$1"; then
        echo "port $1 for $2 is held by another program; set another port" \
            "(DROVANA_SVC_*_PORT)" >&2
        return 1
    fi
}

start_firebird() {
    local dir="$state/firebird" root="$state/firebird/root" system=/usr/lib/x86_64-linux-gnu/firebird/3.0
    install -d -o firebird -g firebird -m 0770 "$dir" "$root" "$dir/lock" "$dir/data"
    if ! ours "$dir/firebird.pid" firebird; then
        refuse_taken "$firebird_port" Firebird
        # The installation's files, with a configuration and a security database of its own:
        # the server reads its root from FIREBIRD and keeps its locks in FIREBIRD_LOCK.
        local f
        for f in UDF intl lib plugins firebird.msg; do ln -sfn "$system/$f" "$root/$f"; done
        cp /etc/firebird/3.0/plugins.conf /etc/firebird/3.0/fbtrace.conf "$root/"
        {
            grep -v -E '^\s*(RemoteServicePort|RemoteBindAddress|SecurityDatabase)\b' \
                /etc/firebird/3.0/firebird.conf
            echo "RemoteServicePort = $firebird_port"
            echo "RemoteBindAddress = 127.0.0.1"
            echo "SecurityDatabase = $root/security3.fdb"
        } >"$root/firebird.conf"
        echo "security.db = $root/security3.fdb" >"$root/databases.conf"
        [ -f "$root/security3.fdb" ] || cp /var/lib/firebird/3.0/system/security3.fdb "$root/"
        chown -R firebird:firebird "$root"
        (cd / && FIREBIRD="$root" FIREBIRD_LOCK="$dir/lock" start-stop-daemon --start \
            --background --make-pidfile --pidfile "$dir/firebird.pid" --chuid firebird \
            --output "$log/firebird.log" --exec /usr/sbin/firebird)
        wait_tcp 127.0.0.1 "$firebird_port" 300 || { not_started firebird firebird.log; return 1; }
    fi
    # shellcheck disable=SC1091
    . /etc/firebird/3.0/SYSDBA.password
    echo "export DROVANA_TEST_FIREBIRD='server=127.0.0.1;port=$firebird_port;database=$dir/data/test.fdb;user=$ISC_USER;password=$ISC_PASSWORD;folder=$dir/data'"
}

start_mariadb() {
    local dir="$state/mariadb"
    if ! ours "$dir/mysqld.pid" mariadbd; then
        refuse_taken "$mariadb_port" MariaDB
        rm -rf "$dir"
        install -d -o mysql -g mysql -m 0750 "$dir"
        mariadb-install-db --user=mysql --datadir="$dir/data" --auth-root-authentication-method=socket \
            --skip-test-db >"$log/mariadb-install.log" 2>&1
        chown -R mysql:mysql "$dir"
        setsid /usr/sbin/mariadbd --no-defaults --user=mysql --datadir="$dir/data" \
            --socket="$dir/mysqld.sock" --pid-file="$dir/mysqld.pid" --port="$mariadb_port" \
            --bind-address=127.0.0.1 --skip-name-resolve --innodb-buffer-pool-size=64M \
            --lower-case-table-names=0 >"$log/mariadb.log" 2>&1 </dev/null &
        wait_tcp 127.0.0.1 "$mariadb_port" 300 || { not_started mariadb mariadb.log; return 1; }
        for _ in $(seq 100); do
            mariadb --socket="$dir/mysqld.sock" -e 'select 1' >/dev/null 2>&1 && break
            sleep 0.1
        done
        mariadb --socket="$dir/mysqld.sock" -e "
            CREATE DATABASE IF NOT EXISTS drovana_test CHARACTER SET utf8mb4;
            CREATE USER IF NOT EXISTS 'drovana'@'127.0.0.1' IDENTIFIED BY 'drovana-test';
            GRANT ALL ON *.* TO 'drovana'@'127.0.0.1';"
    fi
    echo "export DROVANA_TEST_MYSQL='server=127.0.0.1;port=$mariadb_port;database=drovana_test;user=drovana;password=drovana-test'"
}

start_pcscd() {
    local dir="$state/pcscd"
    mkdir -p "$dir/run" "$dir/reader.conf.d"
    # The virtual reader of the tests: its driver waits for the card process on the port and
    # the one above it.
    printf '%s\n' 'FRIENDLYNAME "Virtual PCD"' "DEVICENAME   /dev/null:$reader_port" \
        'LIBPATH      /usr/lib/pcsc/drivers/serial/libifdvpcd.so' \
        "CHANNELID    $reader_port" >"$dir/reader.conf.d/vpcd"
    if ! ours "$dir/pcscd.pid" pcscd; then
        refuse_taken "$reader_port" "the virtual reader"
        refuse_taken "$((reader_port + 1))" "the virtual reader"
        # The driver binds its ports to every address: preloaded, this binds them to loopback.
        cc -shared -fPIC -O2 -o "$dir/loopback-bind.so" "$here/loopback-bind.c" -ldl
        rm -f "$dir/run/pcscd.comm" "$dir/run/pcscd.pid"
        # pcscd names its socket and pid file in /run/pcscd: in its own mount namespace that
        # folder is the state folder's, and the machine's /run/pcscd stays untouched.
        # shellcheck disable=SC2016
        setsid unshare --mount --propagation private sh -c '
            if [ ! -d /run/pcscd ]; then mount -t tmpfs tmpfs /run && mkdir /run/pcscd; fi
            mount --bind "$1" /run/pcscd &&
                LD_PRELOAD="$3" exec pcscd --foreground --apdu --config "$2"' \
            pcscd "$dir/run" "$dir/reader.conf.d" "$dir/loopback-bind.so" \
            >"$log/pcscd.log" 2>&1 </dev/null &
        echo $! >"$dir/pcscd.pid"
        for _ in $(seq 300); do [ -S "$dir/run/pcscd.comm" ] && break; sleep 0.1; done
        wait_tcp 127.0.0.1 "$reader_port" 300 || { not_started pcscd pcscd.log; return 1; }
    fi
    echo "export PCSCLITE_CSOCK_NAME='$dir/run/pcscd.comm'"
    echo "export DROVANA_TEST_PCSC='reader=Virtual PCD 00 00;port=$reader_port'"
}

stop_all() {
    end "$state/firebird/firebird.pid" firebird || true
    end "$state/mariadb/mysqld.pid" mariadbd || true
    end "$state/pcscd/pcscd.pid" pcscd || true
    if [ -n "$stop_failed" ]; then
        echo "still running after the stop:$stop_failed" >&2
        return 1
    fi
}

case "$cmd" in
start) start_firebird; start_mariadb; start_pcscd ;;
stop) stop_all ;;
*) echo "usage: $0 start|stop <state-dir>" >&2; exit 2 ;;
esac
