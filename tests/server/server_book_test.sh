#!/usr/bin/env bash
# A book on the test server (QORVAN_TEST_SERVER, see on-server.sh) through the command line:
# laid into an empty database once, refused the second time and in a database that is not a book,
# then checked sound; an unreachable server and a missing database are named in Chinese.
#   tests/server/server_book_test.sh QORVAN-BINARY
set -uo pipefail
qorvan=${1:?program}
base=${QORVAN_TEST_SERVER:?no test server}
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
# expect STATUS PATTERN COMMAND...: the exit status, and a text its output must hold.
expect() {
  local want=$1 pattern=$2; shift 2
  local out status
  out=$("$@" 2>&1); status=$?
  [ "$status" -eq "$want" ] || fail "$* -> status $status, not $want: $out"
  [[ "$out" == *"$pattern"* ]] || fail "$* -> lacks '$pattern': $out"
}
psql "$base" -qc "CREATE DATABASE book_a" || fail "createdb"
book=$(echo "$base" | sed 's#/postgres?#/book_a?#')
expect 0 "已在数据库服务器上建立账本" "$qorvan" init --server "$book"
expect 1 "已有数据表" "$qorvan" init --server "$book"
expect 0 "" "$qorvan" check --server "$book"
expect 0 "" env QORVAN_SERVER="$book" "$qorvan" check
expect 2 "不是本软件的账本" "$qorvan" check --server "$base"
# The address as a person types it: libpq's key=value form, and one line of Data/server.conf
# among blank and comment lines, with blanks around it.
sock=$(echo "$base" | sed 's#.*host=##')
expect 0 "" "$qorvan" check --server "host=$sock user=qorvan dbname=book_a"
conf=$(mktemp -d)
mkdir -p "$conf/Data"
printf '# 服务器上的账本\n\n   host=%s user=qorvan dbname=book_a   \n' "$sock" >"$conf/Data/server.conf"
expect 0 "" "$qorvan" check --home "$conf"
rm -rf "$conf"
expect 2 "找不到" "$qorvan" check --server "$(echo "$base" | sed 's#/postgres?#/nosuch?#')"
expect 2 "无法连接" "$qorvan" check --server "postgresql://qorvan@/postgres?host=/nonexistent-folder"
expect 2 "使用 --server 时不能再给目录" "$qorvan" init somewhere --server "$book"
# The initial rows are there, as in a new file book.
[ "$(psql "$book" -tAc "SELECT theName FROM SUser")" = "系统管理员" ] || fail "initial user"
[ "$(psql "$book" -tAc "SELECT COUNT(*) FROM SDJ")" = "10" ] || fail "document kinds"
# A file book moved onto an empty database: the figures agree and the command says so; a second
# move into it is refused. The server book backs up into a file book that checks sound.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
"$qorvan" init "$home" >/dev/null || fail "init file book"
psql "$base" -qc "CREATE DATABASE book_m" || fail "createdb"
moved=$(echo "$base" | sed 's#/postgres?#/book_m?#')
expect 0 "已迁移，两边一致" "$qorvan" migrate "$home/Data/db.edb" --server "$moved"
expect 1 "已有数据表" "$qorvan" migrate "$home/Data/db.edb" --server "$moved"
expect 1 "不是本软件的数据库文件" "$qorvan" migrate "$0" --server "$book"
expect 0 "数据备份成功" "$qorvan" backup "$home/copy.edb" --server "$moved"
mkdir -p "$home/copy/Data" && cp "$home/copy.edb" "$home/copy/Data/db.edb"
expect 0 "0 处错误" "$qorvan" check --home "$home/copy"
expect 1 "数据备份失败" "$qorvan" backup "$home/missing/x.edb" --server "$moved"
# The backup put back with "restore": a partner added since is gone, and the replaced book is
# kept as a file book in the data folder (made for it), where the partner still is.
psql "$moved" -qc "INSERT INTO SUnits (theName, theType) VALUES ('后来的''客户', '客户')" || fail "partner"
expect 0 "数据恢复成功" "$qorvan" restore "$home/copy.edb" --server "$moved" --home "$home/pc2"
[ "$(psql "$moved" -tAc "SELECT COUNT(*) FROM SUnits WHERE theName = '后来的''客户'")" = "0" ] || fail "restored"
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); assert c.execute("SELECT COUNT(*) FROM SUnits WHERE theName = ?", ("后来的'"'"'客户",)).fetchone()[0] == 1' \
  "$home/pc2/Data/server.edb.before-restore" || fail "kept book"
expect 1 "没有改动" "$qorvan" restore "$0" --server "$moved" --home "$home/pc2"
# A database another program made, with a partners table of our name, is no backup either.
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("CREATE TABLE SUnits (ID INTEGER PRIMARY KEY, theName TEXT)"); c.execute("INSERT INTO SUnits (theName) VALUES (?)", ("别人的客户",)); c.commit()' \
  "$home/别的软件.edb" || fail "foreign file"
expect 1 "不是本软件的数据库文件" "$qorvan" restore "$home/别的软件.edb" --server "$moved" --home "$home/pc2"
[ "$(psql "$moved" -tAc "SELECT COUNT(*) FROM SUnits WHERE theName = '别人的客户'")" = "0" ] || fail "foreign restored"
expect 0 "0 处错误" "$qorvan" check --server "$moved"
# A file book with a fault moves as it is: both checks name the fault, and the figures agree.
"$qorvan" init "$home/faulty" >/dev/null || fail "init faulty book"
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("INSERT INTO UKC (WName, SID, theCount, theCB) VALUES (?, 1, 50000, 0)", ("商品仓库",)); c.commit()' "$home/faulty/Data/db.edb"
psql "$base" -qc "CREATE DATABASE book_f" || fail "createdb"
out=$("$qorvan" migrate "$home/faulty/Data/db.edb" --server "$(echo "$base" | sed 's#/postgres?#/book_f?#')" 2>&1); status=$?
[ "$status" -eq 0 ] || fail "faulty migrate -> $status: $out"
[ "$(grep -c '错误 UKC' <<<"$out")" -eq 2 ] || fail "faulty migrate does not name the fault on both sides: $out"
exit $failed
