#!/usr/bin/env bash
# Runs a private CUPS server for printing tests, apart from the machine's own:
# its configuration, spool, cache, logs and a PDF printer all live under one
# folder, and it listens on a free port of the loopback address only.
#   scripts/cups-session.sh <folder> [pdf]
# Writes <folder>/port when the server answers; with "pdf" it first adds the
# printer "GorvennePDF", whose jobs (PDF, as Qt sends them) land unchanged in
# <folder>/out/ as job-<id>.pdf, written by a small backend of this session. Runs in the foreground until stopped (SIGTERM), so the caller
# stops exactly this process and the server it started.
set -euo pipefail
dir=$(realpath "$1")
with_pdf=${2:-}
mkdir -p "$dir"/{conf,spool/tmp,cache,state,log,out,bin/backend}
chmod 0755 "$dir" "$dir"/conf
chmod 0777 "$dir"/out "$dir"/spool/tmp

# The server's helper programs are the system's, plus one backend of ours that
# files each job's data as it comes.
for part in cgi-bin daemon driver filter monitor notifier; do
    [[ -e /usr/lib/cups/$part ]] && ln -sfn "/usr/lib/cups/$part" "$dir/bin/$part"
done
cat >"$dir/bin/backend/gorvenne-pdf" <<'BACKEND'
#!/bin/sh
# gorvenne-pdf:<folder>  job-id user title copies options [file]
if [ $# -eq 0 ]; then
    echo 'file gorvenne-pdf "Unknown" "PDF files in a folder"'
    exit 0
fi
folder=${DEVICE_URI#gorvenne-pdf:}
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$folder/job-$1.pdf.part" || exit 1
mv "$folder/job-$1.pdf.part" "$folder/job-$1.pdf"
BACKEND
chmod 0755 "$dir/bin/backend/gorvenne-pdf"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')

cat >"$dir/conf/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
Browsing Off
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin $dir/bin
DataDir /usr/share/cups
Printcap $dir/state/printcap
CONF

/usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; exit 0' TERM INT EXIT

for _ in $(seq 100); do
    lpstat -h "127.0.0.1:$port" -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$server" 2>/dev/null || { cat "$dir/log/error_log" >&2 2>/dev/null; exit 1; }
    sleep 0.1
done
if [[ $with_pdf == pdf ]]; then
    # No driver: the server hands the job's PDF to the backend as it is.
    lpadmin -h "127.0.0.1:$port" -p GorvennePDF -E -v "gorvenne-pdf:$dir/out" 2>/dev/null
    lpadmin -h "127.0.0.1:$port" -d GorvennePDF
fi
echo "$port" >"$dir/port.tmp" && mv "$dir/port.tmp" "$dir/port"
wait "$server"
