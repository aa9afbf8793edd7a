#!/usr/bin/env bash
# Starts and stops the real services the tests use, each on loopback with throw-away data:
#   services.sh start <state-dir>   prints "export ..." lines naming the servers for the tests
#   services.sh stop  <state-dir>
# A service that already listens on its port is used as it is and left running.
# Tests create their own uniquely named databases on these servers and drop them after use.
set -euo pipefail

cmd=${1:?start or stop}
state=$(realpath -m "${2:?state folder}")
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
port_open() { (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null; }

start_firebird() {
    if ! port_open 127.0.0.1 3050; then
        install -d -o firebird -g firebird -m 0770 /run/firebird3.0
        start-stop-daemon --start --background --make-pidfile --pidfile "$state/firebird.pid" \
            --chuid firebird --output "$log/firebird.log" --exec /usr/sbin/firebird
        wait_tcp 127.0.0.1 3050 100 || { echo "firebird did not start" >&2; return 1; }
    fi
    # shellcheck disable=SC1091
    . /etc/firebird/3.0/SYSDBA.password
    local dir="$state/firebird"
    install -d -o firebird -g firebird -m 0770 "$dir"
    echo "export DROVANA_TEST_FIREBIRD='server=localhost;port=3050;database=$dir/test.fdb;user=$ISC_USER;password=$ISC_PASSWORD;folder=$dir'"
}

start_mariadb() {
    local dir="$state/mariadb" port=3307
    if ! port_open 127.0.0.1 $port; then
        rm -rf "$dir"
        install -d -o mysql -g mysql -m 0750 "$dir"
        mariadb-install-db --user=mysql --datadir="$dir/data" --auth-root-authentication-method=socket \
            --skip-test-db > "$log/mariadb-install.log" 2>&1
        chown -R mysql:mysql "$dir"
        setsid /usr/sbin/mariadbd --no-defaults --user=mysql --datadir="$dir/data" \
            --socket="$dir/mysqld.sock" --pid-file="$dir/mysqld.pid" --port=$port \
            --bind-address=127.0.0.1 --skip-name-resolve --innodb-buffer-pool-size=64M \
            --lower-case-table-names=0 > "$log/mariadb.log" 2>&1 < /dev/null &
        wait_tcp 127.0.0.1 $port 300 || { echo "mariadb did not start" >&2; return 1; }
        for _ in $(seq 100); do
            mariadb --socket="$dir/mysqld.sock" -e 'select 1' >/dev/null 2>&1 && break
            sleep 0.1
        done
        mariadb --socket="$dir/mysqld.sock" -e "
            CREATE DATABASE IF NOT EXISTS drovana_test CHARACTER SET utf8mb4;
            CREATE USER IF NOT EXISTS 'drovana'@'127.0.0.1' IDENTIFIED BY 'drovana-test';
            GRANT ALL ON *.* TO 'drovana'@'127.0.0.1';"
    fi
    echo "export DROVANA_TEST_MYSQL='server=127.0.0.1;port=$port;database=drovana_test;user=drovana;password=drovana-test'"
}

start_pcscd() {
    if [ ! -S /run/pcscd/pcscd.comm ] || ! port_open 127.0.0.1 35963; then
        pkill -x pcscd 2>/dev/null || true
        rm -f /run/pcscd/pcscd.comm
        setsid pcscd --foreground --apdu > "$log/pcscd.log" 2>&1 < /dev/null &
        echo $! > "$state/pcscd.pid"
        for _ in $(seq 100); do [ -S /run/pcscd/pcscd.comm ] && break; sleep 0.1; done
        wait_tcp 127.0.0.1 35963 100 || { echo "virtual reader did not start" >&2; return 1; }
    fi
    echo "export DROVANA_TEST_PCSC='reader=Virtual PCD 00 00;port=35963'"
}

stop_all() {
    if [ -f "$state/firebird.pid" ]; then
        kill "$(cat "$state/firebird.pid")" 2>/dev/null || true
        rm -f "$state/firebird.pid"
    fi
    if [ -f "$state/mariadb/mysqld.pid" ]; then
        local pid; pid=$(cat "$state/mariadb/mysqld.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    if [ -f "$state/pcscd.pid" ]; then
        kill "$(cat "$state/pcscd.pid")" 2>/dev/null || true
        rm -f "$state/pcscd.pid"
    fi
}

case "$cmd" in
start) start_firebird; start_mariadb; start_pcscd ;;
stop) stop_all ;;
*) echo "usage: $0 start|stop <state-dir>" >&2; exit 2 ;;
esac
