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
# server and the queue (same PPD) still come up, enough for tests that read printer
# settings, but the queue prints to /dev/null: no PDFs.
#
# Note: `lpoptions -l` cannot read this queue (it goes to localhost:631, the address in
# the printer's URI); fetch DIR/cups.sock's /printers/QUEUE.ppd instead.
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
export PATH="$PATH:/usr/sbin"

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
  local user=lp group=lp system_group=root file_device=No
  if [ "$(id -u)" -ne 0 ]; then
    user=$(id -un); group=$(id -gn); file_device=Yes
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
FileDevice $file_device
EOF
  # No browsing, no sharing, no web pages; anyone who can reach the socket may
  # administer, since only this user's tests can. A4 whatever /etc/papersize says.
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

# Writes cups-pdf's settings for our queue; prints the queue's device URI.
write_pdf_settings() {
  if [ "$(id -u)" -ne 0 ]; then
    warn "not root: $queue prints to /dev/null (the cups-pdf backend runs only as root)"
    echo "file:///dev/null"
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
UserUMask 0022
EOF
  echo "cups-pdf:/$queue"
}

start() {
  local ppd pid uri deadline
  command -v cupsd >/dev/null || die "cupsd is not installed"
  ppd=$(ppd_file) || die "the cups-pdf PPD is not installed (printer-driver-cups-pdf)"
  [ ${#socket} -lt 100 ] || die "socket path too long for a local socket: $socket"
  [[ "$dir" != *[[:space:]]* ]] || die "the folder must not contain spaces: $dir"
  stop
  # A fresh server every time: no queue, job or PDF left over from an earlier run.
  rm -rf "$dir"/{printers.conf,classes.conf,subscriptions.conf}* "$dir"/{ppd,spool,cache,state,log,pdf,pdf-spool}
  write_config
  timeout 10 cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd-check.out" 2>&1 \
    || { cat "$dir/log/cupsd-check.out" >&2; die "cupsd does not accept the configuration in $dir"; }
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  pid=$!
  echo "$pid" >"$pidfile"

  export CUPS_SERVER="$socket"
  deadline=$((SECONDS + wait_seconds))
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

  uri=$(write_pdf_settings)
  if ! timeout "$wait_seconds" lpadmin -p "$queue" -v "$uri" -P "$ppd" -E \
         -o printer-error-policy=abort-job -o printer-is-shared=false 2>"$dir/log/lpadmin.out" \
     || ! timeout "$wait_seconds" lpadmin -d "$queue" 2>>"$dir/log/lpadmin.out"; then
    cat "$dir/log/lpadmin.out" "$dir/log/error_log" >&2 2>/dev/null || true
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
