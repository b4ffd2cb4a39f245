#!/usr/bin/env bash
# Runs a private CUPS server for printing tests, apart from the machine's own:
# its configuration, spool, cache, logs and printers all live under one
# folder, and it listens on a free port of the loopback address only.
#   scripts/cups-session.sh <folder> [pdf] [laser] [inkjet]
# Writes <folder>/port when the server answers, after adding the printers named:
#   pdf     "GorvennePDF", a queue without a driver: its jobs (PDF,
#           as Qt sends them) land unchanged in <folder>/out/ as job-<id>.pdf.
#   laser   "GorvenneLaser", an A4 PostScript laser (Debian's HP LaserJet 1320
#           PPD, custom sizes up to Legal): what it would print, PostScript,
#           lands in <folder>/out/laser/job-<id>.prn.
#   inkjet  "GorvenneInkjet", a Letter inkjet (Debian's hpcups Deskjet 3630, no
#           custom sizes): its PCL lands in <folder>/out/inkjet/job-<id>.prn.
# For the driver queues the PDF that CUPS's pdftopdf stage made of a job is kept
# as <folder>/stage/job-<id>.pdf, with the job's options beside it in
# job-<id>.options: the printers' own data has lost the text layer. The first
# printer named is the server's default.
# Runs in the foreground until stopped (SIGTERM), so the caller stops exactly
# this process and the server it started.
set -euo pipefail
dir=$(realpath "$1")
shift
queues=" $* "
mkdir -p "$dir"/{conf,spool/tmp,cache,state,log,out/laser,out/inkjet,stage,bin/backend,bin/filter}
chmod 0755 "$dir" "$dir"/conf
chmod 0777 "$dir"/out "$dir"/out/laser "$dir"/out/inkjet "$dir"/stage "$dir"/spool/tmp

# The server's helper programs are the system's, plus one backend of ours that
# files each job's data as it comes.
for part in cgi-bin daemon driver monitor notifier; do
    [[ -e /usr/lib/cups/$part ]] && ln -sfn "/usr/lib/cups/$part" "$dir/bin/$part"
done
# The system's filters, but pdftopdf keeps a copy of what it hands on.
for filter in /usr/lib/cups/filter/*; do
    [[ $(basename "$filter") == pdftopdf ]] || ln -sfn "$filter" "$dir/bin/filter/"
done
cat >"$dir/bin/filter/pdftopdf" <<FILTER
#!/bin/sh
# pdftopdf job-id user title copies options [file]
stage="$dir/stage"
/usr/lib/cups/filter/pdftopdf "\$@" >"\$stage/job-\$1.part" || exit \$?
printf '%s\\n' "\$5" >"\$stage/job-\$1.options"
mv "\$stage/job-\$1.part" "\$stage/job-\$1.pdf"
cat "\$stage/job-\$1.pdf"
FILTER
chmod 0755 "$dir/bin/filter/pdftopdf"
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
# The same for a printer's own data (PostScript, PCL).
sed -e 's/gorvenne-pdf/gorvenne-file/g' -e 's/PDF files/Print files/' \
    -e 's/\.pdf\.part/.prn.part/g' -e 's/\.pdf"$/.prn"/' \
    "$dir/bin/backend/gorvenne-pdf" >"$dir/bin/backend/gorvenne-file"
chmod 0755 "$dir/bin/backend/gorvenne-file"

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
server_at=(-h "127.0.0.1:$port")
if [[ $queues == *" laser "* ]]; then
    lpadmin "${server_at[@]}" -p GorvenneLaser -E -v "gorvenne-file:$dir/out/laser" \
        -m postscript-hp:0/ppd/hplip/HP/hp-laserjet_1320_series-ps.ppd -o PageSize=A4 2>/dev/null
fi
if [[ $queues == *" inkjet "* ]]; then
    lpadmin "${server_at[@]}" -p GorvenneInkjet -E -v "gorvenne-file:$dir/out/inkjet" \
        -m drv:///hpcups.drv/hp-deskjet_3630_series.ppd 2>/dev/null
fi
if [[ $queues == *" pdf "* ]]; then
    # No driver: the server hands the job's PDF to the backend as it is.
    lpadmin "${server_at[@]}" -p GorvennePDF -E -v "gorvenne-pdf:$dir/out" 2>/dev/null
fi
# The first printer named is the default.
case ${1:-} in
pdf) lpadmin "${server_at[@]}" -d GorvennePDF ;;
laser) lpadmin "${server_at[@]}" -d GorvenneLaser ;;
inkjet) lpadmin "${server_at[@]}" -d GorvenneInkjet ;;
esac
echo "$port" >"$dir/port.tmp" && mv "$dir/port.tmp" "$dir/port"
wait "$server"
