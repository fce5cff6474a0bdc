# Sourced by tests/packed_text_test.sh for the programs built for Windows
# (GLYPH_TEST_PACKED_NAMES): what a recorded name becomes there.  Each row:
# the recorded name and the file made of it (none: refused), both as
# printf's %b reads them; "|" itself is \174.  $long and $short are the
# test's: 296 letters and ".txt", and the 255 bytes kept of them.
# A name of 284 bytes cut to 255 within an "\303\244", whose first byte is
# left alone: not UTF-8, it becomes "_".
mixed=$(printf 'a%.0s' $(seq 200))$(printf '\303\244%.0s' $(seq 40)).txt
mixed_kept=$(printf 'a%.0s' $(seq 200))$(printf '\303\244%.0s' $(seq 25))_.txt
name_cases='../x|x
/etc/x|x
C:\\x|x
\\\\server\\x|x
.profile|profile
..|
/|
a*b|a_b
a?b|a_b
a<b>c\042d\174e|a_b_c_d_e
CON|_CON
con|_con
NUL.TXT|_NUL.TXT
con.txt|_con.txt
Com1|_Com1
lpt9.log|_lpt9.log
CONSOLE.txt|CONSOLE.txt
x.|x
x |x
x. . |x
. .|
caf\303\251.txt|caf\303\251.txt
\377\376.bin|__.bin
\355\240\200.txt|___.txt
a b%c|a b%c
'"$long|$short
$mixed|$mixed_kept"
