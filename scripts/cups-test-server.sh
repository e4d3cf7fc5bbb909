#!/usr/bin/env bash
# A private CUPS server for the printing tests, with one PDF queue (cups-pdf).
#
#   cups-test-server.sh start DIR   prints the CUPS_SERVER value (a socket under DIR)
#   cups-test-server.sh stop DIR    stops the server that start left running (safe to repeat)
#
# Everything lives under DIR: configuration, spool, cache, state, logs, and the PDFs the
# queue writes (DIR/pdf). The server listens only on DIR/cups.sock, so a system cupsd,
# running or not, is neither used nor disturbed. Every step is bounded in time.
#
# Run as root to print: the cups-pdf backend only runs as root and reads its settings from
# /etc/cups/cups-pdf-QUEUE.conf (written by start, removed by stop). As a normal user the
# server and the queue still come up (enough for tests that only read printer settings),
# but jobs cannot produce PDFs.
set -euo pipefail

queue=KazaruPDF
wait_seconds=20

die() { echo "cups-test-server: $*" >&2; exit 1; }
warn() { echo "cups-test-server: $*" >&2; }

[ $# -eq 2 ] || die "usage: $0 start|stop DIR"
action=$1
mkdir -p "$2"
dir=$(cd "$2" && pwd)
socket="$dir/cups.sock"
pidfile="$dir/cupsd.pid"
pdfconf="/etc/cups/cups-pdf-$queue.conf"

# The cupsd we started, if it is still running; nothing else is ever signalled.
our_pid() {
  local pid
  [ -f "$pidfile" ] || return 1
  pid=$(cat "$pidfile")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "cupsd -f -c $dir/cupsd.conf" || return 1
  echo "$pid"
}

stop() {
  local pid
  if pid=$(our_pid); then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$pidfile" "$socket"
  # Only our own cups-pdf settings are removed, never another server's.
  if [ -f "$pdfconf" ] && grep -qxF "Out $dir/pdf" "$pdfconf"; then
    rm -f "$pdfconf"
  fi
}

ppd_file() {
  local p
  for p in /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/cups/model/CUPS-PDF_opt.ppd; do
    [ -f "$p" ] && { echo "$p"; return 0; }
  done
  return 1
}

write_config() {
  # Filters run as User/Group; SystemGroup must differ from Group but grants nothing
  # here, since the policy below asks no one for a password.
  local user=lp group=lp system_group=root
  if [ "$(id -u)" -ne 0 ]; then
    user=$(id -un); group=$(id -gn)
    [ "$group" != root ] || system_group=sys
  fi
  mkdir -p "$dir/log" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/pdf"
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User $user
Group $group
SystemGroup $system_group
FileDevice No
EOF
  # No browsing, no sharing, no web pages; anyone who can reach the socket may
  # administer, since only this user's tests can.
  cat >"$dir/cupsd.conf" <<EOF
LogLevel ${KAZARU_CUPS_LOGLEVEL:-warn}
MaxLogSize 0
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultPaperSize A4
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  chmod 0644 "$dir/cupsd.conf" "$dir/cups-files.conf"
}

write_pdf_settings() {
  if [ "$(id -u)" -ne 0 ]; then
    warn "not root: the queue exists but cannot write PDFs (cups-pdf runs only as root)"
    return 0
  fi
  mkdir -p "$dir/pdf-spool"
  cat >"$pdfconf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/pdf-spool
Log $dir/log
LogType 1
Grp lp
EOF
}

start() {
  local ppd pid
  command -v cupsd >/dev/null || [ -x /usr/sbin/cupsd ] || die "cupsd is not installed"
  ppd=$(ppd_file) || die "the cups-pdf PPD is not installed (printer-driver-cups-pdf)"
  [ ${#socket} -lt 100 ] || die "socket path too long for a local socket: $socket"
  stop
  write_config
  PATH="$PATH:/usr/sbin" timeout 10 cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >&2 \
    || die "cupsd does not accept the configuration in $dir"
  PATH="$PATH:/usr/sbin" cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
  pid=$!
  echo "$pid" >"$pidfile"

  export CUPS_SERVER="$socket"
  local deadline=$((SECONDS + wait_seconds))
  until [ -S "$socket" ] && timeout 5 lpstat -r 2>/dev/null | grep -q 'is running'; do
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
      rm -f "$pidfile"
      die "cupsd exited at start"
    fi
    if [ $SECONDS -ge $deadline ]; then
      stop
      die "cupsd did not answer within $wait_seconds s"
    fi
    sleep 0.2
  done

  write_pdf_settings
  if ! timeout "$wait_seconds" lpadmin -p "$queue" -v "cups-pdf:/$queue" -P "$ppd" -E \
         -o printer-error-policy=abort-job -o printer-is-shared=false \
     || ! timeout "$wait_seconds" lpadmin -d "$queue"; then
    cat "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    die "could not create the queue $queue"
  fi
  echo "$socket"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) die "usage: $0 start|stop DIR" ;;
esac
