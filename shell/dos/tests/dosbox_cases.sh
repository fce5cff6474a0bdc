#!/usr/bin/env bash
# dosbox_cases.sh COM_FOLDER LINUX_BINGLYPH LINUX_GLYPHBIN WORK_FOLDER
#
# Runs BINGLYPH.COM, GLYPHBIN.COM, GLYPHPAK.COM and GLYPHUNP.COM in DOSBox,
# with no window, on the table
# of cases below, four times over: as DOSBox starts (DOS 5: handles and
# Get True Name), after `ver set 3 30` (the same services under the
# version number of an older DOS), after `ver set 2 0` (handles, names
# compared by their folded text) and after `ver set 1 0` (file control
# blocks).  The same runs on Linux, with the Linux programs, give what is
# expected: the console byte for byte, the exit status, and every file left
# in the case's folder.
# Under DOS 1 the expected exit status is 0 (the run ends with INT 20h,
# which carries none) and every file a run wrote holds whole 128-byte
# records, the last one filled up with code 26.
set -u

com=$(realpath "$1")
linux_binglyph=$(realpath "$2")
linux_glyphbin=$(realpath "$3")
# glyphpack and glyphunpack, and the tests' packed_rename, of the same
# Linux build.
linux_build=$(dirname "$linux_binglyph")
linux_glyphpack=$linux_build/glyphpack linux_glyphunpack=$linux_build/glyphunpack
packed_rename=$linux_build/tests/packed_rename
for tool in "$linux_glyphpack" "$linux_glyphunpack" "$packed_rename"; do
  [[ -x $tool ]] || { echo "$tool is missing: make test-dos builds it" >&2; exit 2; }
done
work=$(realpath -m "$4")

# One case a line, its cells apart by "|", under the columns that the
# table's first line names:
#   folder      the case's folder; cases of one folder run in order, and
#               the folder ROOT is the root of a drive of its own, the
#               current drive of its cases.  A folder "NAME/N" is NAME
#               with folders inside folders down to the one the cases run
#               in, whose current directory (V5\NAME\...) is N characters
#               long.
#   program     B, G, P or U: BINGLYPH, GLYPHBIN, GLYPHPAK (glyphpack) or
#               GLYPHUNP (glyphunpack).
#   loadfix     N for a run after `LOADFIX -N` has taken N KiB of the free
#               memory (given back after the run, when MEM must still
#               report the free memory); empty for none.
#   arguments   the command tail.  "@" stands for the case's folder from
#               the root (such as \V5\TWOROOT), as DOS names it on each
#               path; "#" for the drive of ROOT (D:, G:, E: and F: on the
#               four paths); "\t" is a tab.
#   linux       the Linux arguments that give what the handle paths must
#               give: "=" for those of the case; "ARGUMENTS << INPUT" for
#               another standard input too; "!short" expects the banner and
#               "Not enough memory!", exit status 1; "!nostdout" the banner
#               and glyphpack's refusal of standard output under DOS 1.
#   linux_dos1  the same for DOS 1; "=" for those of the handle paths.
#   input       standard input, a printf format.  Under DOS 1 a code 26 is
#               added, since DOSBox gives a blank for every key read past
#               the end of a redirected input (a keyboard has no end).
#               "< NUL" redirects it from DOS's NUL, and gives Linux an
#               empty one.
#   files       made in the folder before its first case, apart by ",":
#               NAME=x:HEX, t:TEXT (printf), r:N (N random bytes), g:N (the
#               glyph text of N random bytes), gx:HEX (the glyph text of
#               those bytes), p:FILE (the packed text of FILE, a file made
#               before it in the cell), n:FILE:NAME (the same with NAME,
#               any characters but "," and "|", as the name it records) or
#               s:FILE:SCRIPT (FILE through sed SCRIPT).
#   paths       the version paths the case runs on (5, 3 for 3.30, 2, 1); a
#               case left out of one says why in the comment above it, and
#               a folder is compared on the paths that run a case in it.
# In every cell, {TEXT*N} is TEXT N times over and {00..ff} the 256 byte
# values in hex, in turn; nothing else is expanded.
# Files named SCRATCH* exist only on Linux, standing in for the printer.
read -r -d '' cases <<'EOF'
folder   |program|loadfix|arguments              |linux|linux_dos1|input                        |files|paths
# --version as the one argument answers with the banner alone, in any
# letter case, as DOS takes names (the usage of --help and /?, which names
# README.TXT here, is checked on the floppy image); beside a second
# argument, or typed, they are names.
version  |B      |       |--version              |=|=|                             |MAN.BIN=t:Man|5321
versionc |B      |       |--VERSION              |--version|=|                     |MAN.BIN=t:Man|5321
versiong |G      |       |--Version              |--version|=|                     |A.TXT=t:RUDm|5321
helpname |B      |       |--help OUT.TXT         |--HELP OUT.TXT|=|                             |--HELP=t:Man|5321
helptype |G      |       |                       |<< --HELP\r\nOUT.BIN\r\n|=|--help\r\nOUT.BIN\r\n        |--HELP=t:RUDm|5321
slashq   |G      |       |/? OUT.BIN             |=|=|                             |A.TXT=t:RUDm|5321
# The prompts, in order; three arguments; the names as typed.
prompts  |B      |       |                       |=|=|MAN.BIN\r\nMAN.TXT\r\n       |MAN.BIN=t:Man|5321
prompts1 |B      |       |MAN.BIN                |=|=|man.txt\r\n                  |MAN.BIN=t:Man|5321
threearg |B      |       |MAN.BIN MAN.TXT XX.TXT |=|=|                             |MAN.BIN=t:Man|5321
lfonly   |G      |       |                       |=|=|MAN.TXT\nMAN.OUT\n           |MAN.TXT=t:RUDm|5321
# Equal names, in other letter case too; wildcards outrank equal names.
samecase |B      |       |man.bin MAN.BIN        |=|=|                             |MAN.BIN=t:Man|5321
samtyped |G      |       |                       |=|=|A.TXT\r\na.txt\r\n           |A.TXT=t:RUDm|5321
wildin   |B      |       |*.BIN *.BIN            |=|=|                             |MAN.BIN=t:Man|5321
wildout  |B      |       |MAN.BIN OUT?.TXT       |=|=|                             |MAN.BIN=t:Man|5321
wildg    |G      |       |*.TXT *.TXT            |=|=|                             |A.TXT=t:RUDm|5321
wildtype |G      |       |A.TXT                  |=|=|?.BIN\r\n                    |A.TXT=t:RUDm|5321
emptyall |B      |       |                       |=|=|\r\n\r\n                     ||5321
emptyin  |B      |       |                       |=|=|\r\nOUT.TXT\r\n              ||5321
# A missing input leaves an existing output as it was.
missing  |B      |       |NONE.BIN OUT.TXT       |=|=|                             |OUT.TXT=t:keep me|5321
missingg |G      |       |NONE.TXT OUT.BIN       |=|=|                             |OUT.BIN=x:00ff1a|5321
# The output prompt answered by the end of the input: an empty name.
endout   |B      |       |MAN.BIN                |=|=|                             |MAN.BIN=t:Man|5321
# Both prompts answered by the end of the input.  Not under DOS 1: a
# keyboard has no end, and past the end of a redirected input DOSBox's
# keyboard functions give no end either, only a left-over value (blanks
# from Direct Console Input in a trial run), which no test can rely on.
endboth  |B      |       |                       |=|=|                             ||532
# A typed name longer than 127 characters is refused whole, as a typed
# name longer than 4095 characters is on Linux.
toolong  |B      |       |                       |<< {A*4100}\r\nOUT.TXT\r\n|=|{A*128}\r\nOUT.TXT\r\n       ||5321
fits     |B      |       |                       |=|=|{A*127}\r\nOUT.TXT\r\n       ||5321
# Enter on a DOS 1 keyboard gives a carriage return alone, which ends a
# typed name there; only on that path, since the handle paths drop it, as
# Linux does, and wait for a line feed.
keys     |B      |       |                       |=|<< MAN.BIN\nMAN.TXT\n|MAN.BIN\rMAN.TXT\r           |MAN.BIN=t:Man|1
# The last typed name without a line end.
noend    |B      |       |                       |=|=|MAN.BIN\r\nMAN.TXT           |MAN.BIN=t:Man|5321
# The encoder's vectors.
enc0     |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=x:000000|5321
encff    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=x:ffffff|5321
enc83    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=x:001083|5321
encman   |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=t:Man|5321
encma    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=t:Ma|5321
encm     |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=t:M|5321
enc1a    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=x:1a|5321
encempty |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=t:|5321
enc48    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=r:48|5321
enc49    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=r:49|5321
# A file of whole records ending in code 26: under DOS 1 every code 26 at
# its end is taken for the filling of its last record, and dropped.
enc1arec |B      |       |IN.BIN OUT.TXT         |=|T126.BIN OUT.TXT|                             |IN.BIN=x:{41*126}1a1a,T126.BIN=x:{41*126}|5321
# The decoder's vectors.
decman   |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=t:RUDm|5321
decq     |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=t:????|5321
dectilde |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=t:~~~~|5321
decfill  |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=t:RO??|5321
decr     |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=t:R|5321
deccrlf  |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=x:0d0a|5321
dec1a    |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=x:5255446d1a|5321
deczero  |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=x:52005544|5321
dec64    |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=g:48|5321
decempty |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=t:|5321
decbytes |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=r:1000|5321
# The line kernels: every byte value and every character in each place of
# a group, lengths about whole lines, and lines whose echo differs from
# their characters (all line feeds, code 0 and a line feed at either end,
# all code 0).
encall   |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=x:{00..ff}{00..ff}{00..ff}|5321
enc47    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=r:47|5321
enc95    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=r:95|5321
enc96    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=r:96|5321
enc97    |B      |       |IN.BIN OUT.TXT         |=|=|                             |IN.BIN=r:97|5321
decall   |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=x:{00..ff}3f{00..ff}3f{00..ff}3f{00..ff}|5321
declines |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=x:{0a*64}00{52*62}0a0a{52*62}00{00*64}|5321
dec63    |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=r:63|5321
dec127   |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=r:127|5321
dec128   |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=g:96|5321
dec129   |G      |       |IN.TXT OUT.BIN         |=|=|                             |IN.TXT=r:129|5321
# Arguments apart by tabs and runs of blanks.
tabs     |B      |       |\tMAN.BIN \t  MAN.TXT\t |MAN.BIN MAN.TXT|=|                             |MAN.BIN=t:Man|5321
# The devices, in any letter case.
conin    |B      |       |CON: OUT.TXT           |=|=|Man                          ||5321
conin1a  |B      |       |con: OUT.TXT           |=|=|Ma\032n                      ||5321
contyped |B      |       |                       |=|=|CON:\r\nOUT.TXT\r\nMan       ||5321
conout   |B      |       |MAN.BIN CON:           |=|=|                             |MAN.BIN=t:Man|5321
conoutg  |G      |       |IN.TXT Con:            |=|=|                             |IN.TXT=t:RUDm|5321
conbothg |G      |       |CON: CON:              |=|=|RUDm                         ||5321
# What reaches the console is written as it stands (a line feed as CR LF),
# through Display Output under DOS 1 and through Write on standard output
# under DOS 2 and later: every byte value as output, and code 26, CR, LF
# and a tab in the echo and in the output.
conall   |G      |       |ALL.TXT CON:           |=|=|                             |ALL.TXT=gx:{00..ff}|5321
conctl   |G      |       |IN.TXT CON:            |=|=|                             |IN.TXT=x:091a0d0a525544,CTL.TXT=gx:091a0d0a09|5321
conctl   |G      |       |CTL.TXT CON:           |=|=|                             ||5321
# Printing: on no path, since DOSBox 0.74 does not know Printer Output
# (05h) and stops at the first call, ending every case after it.
prnout   |B      |       |MAN.BIN PRN:           |MAN.BIN SCRATCH.PRN|=|                             |MAN.BIN=t:Man|
lstout   |G      |       |IN.TXT lst:            |IN.TXT SCRATCH.PRN|=|                             |IN.TXT=t:RUDm|
prnin    |B      |       |prn: OUT.TXT           |=|=|                             |OUT.TXT=t:old|5321
lstin    |G      |       |LST: OUT.BIN           |=|=|                             ||5321
# One file under two names.  DOS 1 has no directories: a name with a path
# cannot be opened there, and the input stays as it was.
twodrive |B      |       |DATA.BIN C:DATA.BIN    |DATA.BIN ./DATA.BIN|=|                             |DATA.BIN=r:100|5321
tworoot  |B      |       |DATA.BIN C:@\DATA.BIN  |DATA.BIN ./DATA.BIN|DATA.BIN NODIR/X|                             |DATA.BIN=r:100|5321
twodot   |B      |       |DATA.BIN .\DATA.BIN    |DATA.BIN ./DATA.BIN|DATA.BIN NODIR/X|                             |DATA.BIN=r:100|5321
twoin    |G      |       |@\DATA.TXT DATA.TXT    |./DATA.TXT DATA.TXT|NODIR/X DATA.TXT|                             |DATA.TXT=g:100|5321
root     |B      |       |DATA.BIN #:DATA.BIN    |DATA.BIN ./DATA.BIN|=|                             |DATA.BIN=r:100,DATA.TXT=g:100|5321
root     |B      |       |DATA.BIN #:\DATA.BIN   |DATA.BIN ./DATA.BIN|DATA.BIN NODIR/X|                             ||5321
root     |G      |       |\DATA.TXT data.txt     |./DATA.TXT DATA.TXT|NODIR/X DATA.TXT|                             |DATA.TXT=g:100|5321
root     |B      |       |#:\DATA.BIN DATA.BIN   |./DATA.BIN DATA.BIN|NODIR/X DATA.BIN|                             ||5321
twoup    |B      |       |DATA.BIN ..\TWOUP\data.bin |DATA.BIN ./DATA.BIN|DATA.BIN NODIR/X|                             |DATA.BIN=r:100|5321
# One file under names that DOS folds alike: letter case, a trailing dot
# or blank, a name cut to 8 characters, an extension cut to 3.  Under DOS 1
# a name with a path or one that Parse Filename does not take whole cannot
# be opened, which leaves every file as it was too.
dotname  |B      |       |DATA DATA.             |DATA ./DATA|=|                             |DATA=r:100|5321
dotname  |G      |       |data DATA.             |DATA ./DATA|=|                             ||5321
dotname  |B      |       |DATA .\DATA.           |DATA ./DATA|DATA NODIR/X|                             ||5321
dotname  |B      |       |DATA C:DATA.           |DATA ./DATA|=|                             ||5321
dotname  |B      |       |                       |<< DATA\r\n./DATA\r\n|=|DATA\r\nDATA.\r\n            ||5321
cut8     |B      |       |LONGNAME.BIN LONGNAME1.BIN |LONGNAME.BIN ./LONGNAME.BIN|LONGNAME.BIN NODIR/X|                             |LONGNAME.BIN=r:100,ABCDEFGH=g:100|5321
cut8     |B      |       |LONGNAME1.BIN LONGNAME2.BIN |LONGNAME.BIN ./LONGNAME.BIN|NODIR/X LONGNAME.BIN|                             ||5321
cut8     |G      |       |ABCDEFGHI ABCDEFGH     |ABCDEFGH ./ABCDEFGH|NODIR/X ABCDEFGH|                             ||5321
cut3     |B      |       |DATA.BIN DATA.BINX     |DATA.BIN ./DATA.BIN|DATA.BIN NODIR/X|                             |DATA.BIN=r:100|5321
cut3     |B      |       |                       |<< DATA.BIN\r\n./DATA.BIN\r\n|<< DATA.BIN\r\nNODIR/X\r\n|DATA.BIN\r\nDATA.BIN \r\n    ||5321
cut3     |B      |       |DATA.BIN\t..\CUT3\data.binary |DATA.BIN ./DATA.BIN|DATA.BIN NODIR/X|                             ||5321
# A typed name with a blank inside: DOS 2 drops every blank of a name
# before it looks for it, as DOSBox does under every version, so each of
# these is the input's own name; DOS 1's Parse Filename stops at the blank,
# and the name cannot be opened.
blanks   |B      |       |DATA.BIN               |DATA.BIN << ./DATA.BIN\r\n|DATA.BIN << NODIR/X\r\n|DATA. BIN\r\n                |DATA.BIN=r:100,DATA.TXT=g:100|5321
blanks   |B      |       |DATA.BIN               |DATA.BIN << ./DATA.BIN\r\n|DATA.BIN << NODIR/X\r\n|DA TA.BIN\r\n                ||5321
blanks   |B      |       |DATA.BIN               |DATA.BIN << ./DATA.BIN\r\n|DATA.BIN << NODIR/X\r\n|DATA.B IN\r\n                ||5321
blanks   |B      |       |DATA.BIN               |DATA.BIN << ./DATA.BIN\r\n|DATA.BIN << NODIR/X\r\n|C: DATA.BIN\r\n              ||5321
blanks   |B      |       |DATA.BIN               |DATA.BIN << ./DATA.BIN\r\n|DATA.BIN << NODIR/X\r\n|.\\ DATA.BIN\r\n             ||5321
blanks   |B      |       |DATA.BIN               |DATA.BIN << ./DATA.BIN\r\n|DATA.BIN << NODIR/X\r\n|SUB\\ ..\\DATA.BIN\r\n       ||5321
blanks   |G      |       |DATA.TXT               |DATA.TXT << ./DATA.TXT\r\n|DATA.TXT << NODIR/X\r\n|DATA.T XT\r\n                ||5321
# The printer's own names as the input, without a colon, with an
# extension, a drive, a path or blanks: no data, as from PRN:, though
# DOSBox's device answers every read (a run that reads it fills the disk,
# up to the limit on the files DOSBox writes).
prnname  |B      |       |PRN OUT.TXT            |/dev/null OUT.TXT|=|                             |OUT.TXT=t:old|5321
prnname  |B      |       |lpt1 OUT.TXT           |/dev/null OUT.TXT|=|                             ||5321
prnname  |B      |       |PRN.TXT OUT.TXT        |/dev/null OUT.TXT|=|                             ||5321
prnname  |G      |       |Lpt1.Bin OUT.BIN       |/dev/null OUT.BIN|=|                             ||5321
prnname  |B      |       |C:PRN. OUT.TXT         |/dev/null OUT.TXT|=|                             ||5321
prnname  |B      |       |@\PRN OUT.TXT          |/dev/null OUT.TXT|=|                             ||5321
prnname  |B      |       |LPT2 OUT.TXT           |/dev/null OUT.TXT|=|                             ||5321
prnname  |B      |       |LPT3.X OUT.TXT         |/dev/null OUT.TXT|=|                             ||5321
prnname  |B      |       |                       |<< /dev/null\r\nOUT.TXT\r\n|=|P RN\r\nOUT.TXT\r\n          ||5321
# A current directory of 60 to 78 characters, the deepest DOSBox's CD
# reaches, past DOS's 63, with names whose paths reach 117 characters.  A
# directory or path longer than DOS allows ends the run with "File
# descriptor too long!" before anything is created: under DOS 2, which
# folds the current directory, from 64 characters on; under DOS 3.30 and
# 5 where Get True Name gives nothing past 82 characters of path.
D60/60   |B      |       |X.BIN C:X.BIN          |X.BIN ./X.BIN|=|                             |X.BIN=r:100,X.TXT=g:100|532
D60/60   |B      |       |@\X.BIN X.BIN          |X.BIN ./X.BIN|=|                             ||532
D60/60   |B      |       |X.BIN OUT.TXT          |=|=|                             ||532
D60/60   |G      |       |X.TXT OUT.BIN          |=|=|                             ||532
D63/63   |B      |       |X.BIN C:X.BIN          |X.BIN ./X.BIN|=|                             |X.BIN=r:100,X.TXT=g:100|532
D63/63   |B      |       |@\X.BIN X.BIN          |X.BIN ./X.BIN|=|                             ||532
D63/63   |B      |       |X.BIN OUT.TXT          |=|=|                             ||532
D63/63   |G      |       |X.TXT OUT.BIN          |=|=|                             ||532
# DOS 3.30 and 5 compare these by their true names, DOS 2 finds the
# current directory too long.
D64/64   |B      |       |X.BIN C:X.BIN          |X.BIN ./X.BIN|=|                             |X.BIN=r:100,X.TXT=g:100|53
D64/64   |B      |       |@\X.BIN X.BIN          |X.BIN ./X.BIN|=|                             ||53
D64/64   |B      |       |X.BIN OUT.TXT          |=|=|                             ||53
D64/64   |G      |       |X.TXT OUT.BIN          |=|=|                             ||53
L64/64   |B      |       |X.BIN C:X.BIN          |{A*4100} OUT.TXT|=|                             |X.BIN=r:100,X.TXT=g:100,OUT.TXT=t:keep,OUT.BIN=t:keep|2
L64/64   |B      |       |@\X.BIN X.BIN          |{A*4100} OUT.TXT|=|                             ||2
L64/64   |B      |       |X.BIN OUT.TXT          |{A*4100} OUT.TXT|=|                             ||2
L64/64   |G      |       |X.TXT OUT.BIN          |{A*4100} OUT.TXT|=|                             ||2
# An input that gives no data asks nothing of the output's name before
# the output is created: the output's name is folded first all the same.
L64/64   |B      |       |PRN OUT.TXT            |{A*4100} OUT.TXT|=|                             ||2
L64/64   |G      |       |NUL OUT.BIN            |{A*4100} OUT.BIN|=|                             ||2
D71/71   |B      |       |X.BIN C:X.BIN          |X.BIN ./X.BIN|=|                             |X.BIN=r:100,X.TXT=g:100|53
D71/71   |B      |       |@\X.BIN X.BIN          |X.BIN ./X.BIN|=|                             ||53
D71/71   |B      |       |X.BIN OUT.TXT          |=|=|                             ||53
D71/71   |G      |       |X.TXT OUT.BIN          |=|=|                             ||53
L71/71   |B      |       |X.BIN C:X.BIN          |{A*4100} OUT.TXT|=|                             |X.BIN=r:100,X.TXT=g:100|2
L71/71   |B      |       |@\X.BIN X.BIN          |{A*4100} OUT.TXT|=|                             ||2
L71/71   |B      |       |X.BIN OUT.TXT          |{A*4100} OUT.TXT|=|                             ||2
L71/71   |G      |       |X.TXT OUT.BIN          |{A*4100} OUT.TXT|=|                             ||2
# Past 71 characters OUT.TXT has no true name; past 73 neither has X.BIN.
D72/72   |B      |       |X.BIN C:X.BIN          |X.BIN ./X.BIN|=|                             |X.BIN=r:100,X.TXT=g:100,OUT.TXT=t:keep|53
D72/72   |B      |       |X.BIN C:X.BIN          |{A*4100} OUT.TXT|=|                             ||2
D72/72   |B      |       |X.BIN OUT.TXT          |{A*4100} OUT.TXT|=|                             ||532
D72/72   |G      |       |X.TXT OUT.BIN          |{A*4100} OUT.TXT|=|                             ||532
D72/72   |B      |       |NUL OUT.TXT            |{A*4100} OUT.TXT|=|                             ||532
# From 74 characters on DOSBox opens no name whose path would take more
# than 82 characters, X.BIN among them; #:\DATA.BIN, in the root of
# another drive, is opened, and OUT.TXT has no true name.
D74/74   |B      |       |X.BIN C:X.BIN          |NONE.BIN OUT.TXT|=|                             |X.BIN=r:100|532
D74/74   |B      |       |#:\DATA.BIN OUT.TXT    |{A*4100} OUT.TXT|=|                             ||532
D74/74   |G      |       |#:\DATA.TXT OUT.BIN    |{A*4100} OUT.BIN|=|                             ||532
D75/75   |B      |       |X.BIN C:X.BIN          |NONE.BIN OUT.TXT|=|                             |X.BIN=r:100|532
D75/75   |B      |       |#:\DATA.BIN OUT.TXT    |{A*4100} OUT.TXT|=|                             ||532
D75/75   |G      |       |#:\DATA.TXT OUT.BIN    |{A*4100} OUT.BIN|=|                             ||532
D76/76   |B      |       |X.BIN C:X.BIN          |NONE.BIN OUT.TXT|=|                             |X.BIN=r:100|532
D76/76   |B      |       |#:\DATA.BIN OUT.TXT    |{A*4100} OUT.TXT|=|                             ||532
D76/76   |G      |       |#:\DATA.TXT OUT.BIN    |{A*4100} OUT.BIN|=|                             ||532
D77/77   |B      |       |X.BIN C:X.BIN          |NONE.BIN OUT.TXT|=|                             |X.BIN=r:100|532
D77/77   |B      |       |#:\DATA.BIN OUT.TXT    |{A*4100} OUT.TXT|=|                             ||532
D77/77   |G      |       |#:\DATA.TXT OUT.BIN    |{A*4100} OUT.BIN|=|                             ||532
D78/78   |B      |       |X.BIN C:X.BIN          |NONE.BIN OUT.TXT|=|                             |X.BIN=r:100|532
D78/78   |B      |       |#:\DATA.BIN OUT.TXT    |{A*4100} OUT.TXT|=|                             ||532
D78/78   |G      |       |#:\DATA.TXT OUT.BIN    |{A*4100} OUT.BIN|=|                             ||532
# A name that goes up past the folder: DOS 3.30 and 5 resolve it to a
# short true name, while DOS 2 needs the current directory.
D78/78   |B      |       |#:\DATA.BIN ..\..\..\..\..\..\..\..\..\OUT.TXT|../../../../../../../../../ROOT/DATA.BIN ../../../../../../../../../OUT.TXT|=|                             ||53
D78/78   |B      |       |#:\DATA.BIN ..\..\..\..\..\..\..\..\..\OUT.TXT|{A*4100} OUT.TXT|=|                             ||2
# Backspace under DOS 1, where typed names come key by key: it takes back
# the last character (nothing at the start of a name) and wipes it off the
# screen.  The handle paths read a typed line that DOS itself has edited,
# and a code 8 from a redirected file is a character of the name there, as
# on Linux.
backsp   |B      |       |                       |=|<< MAN.BIN\nMAN.TXT\n|MAN.BIX\bN\rMAN.TXX\bT\r |MAN.BIN=t:Man|1
backsp   |G      |       |MAN.TXT                |=|MAN.TXT << OUT.BIN\n|\bOUX\bT.BIN\r             ||1
backsp   |B      |       |                       |=|<< MAN.BIN\nX.TXT\n|MAN.BIN\rAB\b\b\bX.TXT\r ||1
# NUL as the input gives no data: DOS's own NUL ends at once, and so must
# one that answers every read with zeros.
nulin    |B      |       |NUL OUT.TXT            |/dev/null OUT.TXT|=|                             ||5321
nulin    |G      |       |nul.txt OUT.BIN        |/dev/null OUT.BIN|=|                             ||5321
# NUL as the output takes every byte and keeps none: a device is not held
# to what was written to it when it is closed.
nulout   |B      |       |MAN.BIN NUL            |MAN.BIN /dev/null|=|                |MAN.BIN=t:Man,IN.TXT=t:RUDm|5321
nulout   |G      |       |IN.TXT nul             |IN.TXT /dev/null|=|                 ||5321
# Standard input from NUL is at its end at once, as /dev/null is on Linux:
# a prompt is answered by an empty name, CON: as the input gives no data.
# DOS 1 cannot ask what standard input is, and DOSBox's NUL gives code 0
# without end there: a typed name is refused as too long, and CON: as the
# input would never end (not on that path; NODIR/X keeps its Linux run
# from writing).
nulstdin |B      |       |DATA.BIN               |=|DATA.BIN << {A*4100}\r\n|< NUL          |DATA.BIN=r:100|5321
nulstdin |B      |       |                       |=|=|< NUL                         ||532
nulstdin |B      |       |CON: OUT.TXT           |=|CON: NODIR/X|< NUL              ||532
nulstdin |G      |       |CON: OUT.BIN           |=|CON: NODIR/X|< NUL              ||532
# A command tail of 126 characters, all DOS keeps, whose last word was
# cut: as the output's or the input's name it is refused as too long
# before anything is opened; as a third word it is ignored.
cuttail  |B      |       |DATA.BIN{ *108}OUTPUT.TXT |DATA.BIN {A*4100}|=|                             |DATA.BIN=r:100|5321
cuttail  |B      |       |{ *112}LONGINPUT.BIN   |{A*4100} << OUT.TXT\r\n|=|OUT.TXT\r\n                  ||5321
cuttail  |B      |       |DATA.BIN OUT.TXT{ *100}EXTRA.TXT |DATA.BIN OUT.TXT|=|                             ||5321
# Too little memory for the program's segment: refused before anything is
# touched, DOS working as before after the run; with the segment's 64 KiB
# free (and a little more), the program runs.
memory   |B      |585    |DATA.BIN OUT.TXT       |!short|=|                             |DATA.BIN=r:100,DATA.TXT=g:100|5321
memory   |G      |575    |DATA.TXT OUT.BIN       |!short|=|                             ||5321
memory   |B      |560    |DATA.BIN OUT.TXT       |=|=|                             ||5321
# glyphpack: its packed text is Linux's byte for byte (every file of the
# folder is compared), for lengths about a group, a line and a buffer; on
# standard output too, where the console's text goes to standard error.
# DOS 1 has no standard output: there glyphpack wants the output's name.
pack0    |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=t:|5321
pack1    |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:1|5321
pack2    |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:2|5321
pack3    |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:3|5321
pack47   |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:47|5321
pack48   |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:48|5321
pack300  |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:300|5321
pack5000 |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:5000|5321
packout  |P      |       |S.BIN                  |=|!nostdout|                     |S.BIN=r:300|5321
# The name recorded is the file's own, without the drive or the path.
packpath |P      |       |C:S.BIN PK.TXT         |S.BIN PK.TXT|=|                 |S.BIN=r:100|5321
packpath |P      |       |@\S.BIN PK2.TXT        |S.BIN PK2.TXT|NODIR/X PK2.TXT|   ||5321
# glyphunpack: every file unpacked from Linux's packed text is Linux's.
unp0     |U      |       |PK.TXT                 |=|=|                             |S.BIN=t:,PK.TXT=n:S.BIN:D.BIN|5321
unp1     |U      |       |PK.TXT                 |=|=|                             |S.BIN=r:1,PK.TXT=n:S.BIN:D.BIN|5321
unp2     |U      |       |PK.TXT                 |=|=|                             |S.BIN=r:2,PK.TXT=n:S.BIN:D.BIN|5321
unp3     |U      |       |PK.TXT                 |=|=|                             |S.BIN=r:3,PK.TXT=n:S.BIN:D.BIN|5321
unp47    |U      |       |PK.TXT                 |=|=|                             |S.BIN=r:47,PK.TXT=n:S.BIN:D.BIN|5321
unp48    |U      |       |PK.TXT                 |=|=|                             |S.BIN=r:48,PK.TXT=n:S.BIN:D.BIN|5321
unp300   |U      |       |PK.TXT                 |=|=|                             |S.BIN=r:300,PK.TXT=n:S.BIN:D.BIN|5321
unp5000  |U      |       |PK.TXT OUT.BIN         |=|=|                             |S.BIN=r:5000,PK.TXT=n:S.BIN:D.BIN|5321
# A file whose data end in code 26 in a whole record: read back under
# DOS 1 exactly as written, not taken for the filling of a record.
unp1arec |U      |       |PK.TXT                 |=|=|                             |S.BIN=x:{41*126}1a1a,PK.TXT=n:S.BIN:D.BIN|5321
# Standard input, which here holds no block.
unpin    |U      |       |                       |=|=|                             ||5321
# A round trip on DOS; an existing file, named by the block or as the
# output, is never replaced.
trip     |P      |       |S.BIN PK.TXT           |=|=|                             |S.BIN=r:5000|5321
trip     |U      |       |PK.TXT BACK.BIN        |=|=|                             ||5321
trip     |U      |       |PK.TXT                 |=|=|                             ||5321
trip     |U      |       |PK.TXT BACK.BIN        |=|=|                             ||5321
# Refusals: nothing is written, the folder stays as it was.
refuse   |U      |       |DMG.TXT                |=|=|                             |S.BIN=x:{00..ff}{00..ff},PK.TXT=n:S.BIN:OUT.BIN,DMG.TXT=s:PK.TXT:5{s/./\n&/12;s/\nA/B/;s/\n./A/},CUT.TXT=s:PK.TXT:8q,MISS.TXT=s:PK.TXT:5d,OLD.BIN=t:keep,OLD.TXT=n:S.BIN:OLD.BIN|5321
refuse   |U      |       |CUT.TXT                |=|=|                             ||5321
refuse   |U      |       |MISS.TXT               |=|=|                             ||5321
refuse   |U      |       |OLD.TXT                |=|=|                             ||5321
refuse   |U      |       |PK.TXT OLD.BIN         |=|=|                             ||5321
# Recorded names made DOS names: the Linux runs read blocks that record
# the names DOS makes of them, and make the same files.  A name that DOS
# folds to an existing file's is refused.
names    |U      |       |H1.TXT                 |F1.TXT|=|                       |S.BIN=t:some data\n,H1.TXT=n:S.BIN:../x,F1.TXT=n:S.BIN:X,H2.TXT=n:S.BIN:C:\y,F2.TXT=n:S.BIN:Y,H3.TXT=n:S.BIN:CON,F3.TXT=n:S.BIN:_CON,H4.TXT=n:S.BIN:nul.txt,F4.TXT=n:S.BIN:_NUL.TXT,H5.TXT=n:S.BIN:a*b,F5.TXT=n:S.BIN:A_B,H6.TXT=n:S.BIN:averylongfilename.text,F6.TXT=n:S.BIN:AVERYLON.TEX,H7.TXT=n:S.BIN:a+b=c;d[1].txt,F7.TXT=n:S.BIN:A_B_C_D_.TXT,H8.TXT=n:S.BIN:archive.tar.gz,F8.TXT=n:S.BIN:ARCHIVE_.GZ,H9.TXT=n:S.BIN:clock$.dat,F9.TXT=n:S.BIN:_CLOCK$.DAT,H10.TXT=n:S.BIN:com1,F10.TXT=n:S.BIN:_COM1,H11.TXT=n:S.BIN:name. . .,F11.TXT=n:S.BIN:NAME,H12.TXT=n:S.BIN:s.binary,F12.TXT=n:S.BIN:S.BIN|5321
names    |U      |       |H2.TXT                 |F2.TXT|=|                       ||5321
names    |U      |       |H3.TXT                 |F3.TXT|=|                       ||5321
names    |U      |       |H4.TXT                 |F4.TXT|=|                       ||5321
names    |U      |       |H5.TXT                 |F5.TXT|=|                       ||5321
names    |U      |       |H6.TXT                 |F6.TXT|=|                       ||5321
names    |U      |       |H7.TXT                 |F7.TXT|=|                       ||5321
names    |U      |       |H8.TXT                 |F8.TXT|=|                       ||5321
names    |U      |       |H9.TXT                 |F9.TXT|=|                       ||5321
names    |U      |       |H10.TXT                |F10.TXT|=|                      ||5321
names    |U      |       |H11.TXT                |F11.TXT|=|                      ||5321
names    |U      |       |H12.TXT                |F12.TXT|=|                      ||5321
# Round trips of files of many lengths, over 64 KiB and over 1 MiB too.
rt0      |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=t:|5321
rt0      |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rt1      |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:1|5321
rt1      |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rt2      |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:2|5321
rt2      |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rt127    |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:127|5321
rt127    |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rt128    |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:128|5321
rt128    |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rt4097   |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:4097|5321
rt4097   |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rt12289  |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:12289|5321
rt12289  |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rt70000  |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:70000|5321
rt70000  |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
rtmib    |B      |       |DATA.BIN DATA.TXT      |=|=|                             |DATA.BIN=r:1048577|5321
rtmib    |G      |       |DATA.TXT DATA.OUT      |=|=|                             ||5321
EOF

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work/drive/IO" "$work/linux" "$work/setup"
cp "$com/BINGLYPH.COM" "$com/GLYPHBIN.COM" "$com/GLYPHPAK.COM" "$com/GLYPHUNP.COM" "$work/drive/"
declare -A dos_program=([B]=BINGLYPH [G]=GLYPHBIN [P]=GLYPHPAK [U]=GLYPHUNP)
declare -A linux_program=([B]=$linux_binglyph [G]=$linux_glyphbin [P]=$linux_glyphpack
                          [U]=$linux_glyphunpack)

make_file() { # path recipe
  local path=$1 recipe=$2
  case $recipe in
    x:*) printf '%s' "${recipe#x:}" | xxd -r -p > "$path" ;;
    t:*) printf -- "${recipe#t:}" > "$path" ;;
    # Random bytes that never end in code 26, which would be dropped from
    # a file of whole records under DOS 1.
    r:*) head -c "${recipe#r:}" /dev/urandom | sed -z '$ s/\x1a$/A/' > "$path" ;;
    g:*) head -c "${recipe#g:}" /dev/urandom > "$path.raw"
         "$linux_binglyph" "$path.raw" "$path" > /dev/null
         rm -f "$path.raw" ;;
    gx:*) printf '%s' "${recipe#gx:}" | xxd -r -p > "$path.raw"
          "$linux_binglyph" "$path.raw" "$path" > /dev/null
          rm -f "$path.raw" ;;
    p:*) (cd "$(dirname "$path")" && "$linux_glyphpack" "${recipe#p:}" > "$path" 2> /dev/null) ;;
    n:*) local rest=${recipe#n:}
         (cd "$(dirname "$path")" && "$linux_glyphpack" "${rest%%:*}" 2> /dev/null |
          "$packed_rename" "${rest#*:}" > "$path") ;;
    s:*) local rest=${recipe#s:}
         sed "${rest#*:}" "$(dirname "$path")/${rest%%:*}" > "$path" ;;
    *) echo "bad file recipe $recipe" >&2; exit 2 ;;
  esac
}

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# The table's two notations, expanded into $expanded: {TEXT*N} is TEXT
# N times over, {00..ff} the 256 byte values in hex, in turn.
printf -v byte_values '%02x' {0..255}
repetition='\{([^{}*]*)\*([0-9]+)\}'
expand() {
  expanded=${1//'{00..ff}'/$byte_values}
  local times
  while [[ $expanded =~ $repetition ]]; do
    printf -v times '%*s' "${BASH_REMATCH[2]}" ''
    expanded=${expanded/"${BASH_REMATCH[0]}"/"${times// /"${BASH_REMATCH[1]}"}"}
  done
}

# Parse the table: the first line names the columns, each row's cells are
# read by those names.
columns=() rows=()
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  if [[ ${#columns[@]} -eq 0 ]]; then
    IFS='|' read -r -a columns <<< "$line"
    for k in "${!columns[@]}"; do columns[k]=$(trim "${columns[k]}"); done
    continue
  fi
  rows+=("$line")
done <<< "$cases"

# The folder "NAME/N": NAME holding folders inside folders, A, BB, ...,
# eight characters each but the last, down to the one the case runs in,
# whose current directory (as Get Current Directory gives it, V5\NAME\...)
# is N characters long.
deep_folder() {
  local name=${1%/*} length=${1#*/} path letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ level=0
  path=$name
  local rest=$((length - 3 - ${#name}))
  [[ $rest -ge 2 ]] || { echo "folder $1 cannot be that short" >&2; exit 2; }
  while [[ $rest -gt 9 ]]; do
    local size=8
    [[ $rest -eq 10 ]] && size=7
    path+=/$(printf "${letters:level:1}%.0s" $(seq "$size"))
    rest=$((rest - size - 1)) level=$((level + 1))
  done
  path+=/$(printf "${letters:level:1}%.0s" $(seq $((rest - 1))))
  printf '%s' "$path"
}

declare -A folder_seen folder_paths
declare -a r_dir r_prog r_loadfix r_args r_lin5 r_lin1 r_in r_nul r_paths
for i in "${!rows[@]}"; do
  # The extra "|" keeps an empty last cell.
  IFS='|' read -r -a cells <<< "${rows[i]}|"
  [[ ${#cells[@]} -eq ${#columns[@]} ]] ||
    { echo "row ${rows[i]} has ${#cells[@]} cells, not ${#columns[@]}" >&2; exit 2; }
  declare -A cell=()
  for k in "${!columns[@]}"; do
    expand "$(trim "${cells[k]}")"
    cell[${columns[k]}]=$expanded
  done
  dir=${cell[folder]^^}
  [[ ${dir%%/*} =~ ^[A-Z0-9]{1,8}$ ]] || { echo "folder name $dir is not a DOS name" >&2; exit 2; }
  if [[ $dir == */* ]]; then dir=$(deep_folder "$dir") || exit 2; fi
  args=${cell[arguments]} lin5=${cell[linux]} lin1=${cell[linux_dos1]} input=${cell[input]}
  r_nul[i]=
  [[ $input == '< NUL' ]] && r_nul[i]=1 input=
  [[ $lin5 == "=" ]] && lin5=$args
  [[ $lin5 == *'<<'* ]] || lin5="$lin5 << $input"
  [[ $lin1 == "=" ]] && lin1=$lin5
  [[ $lin1 == *'<<'* ]] || lin1="$lin1 << $input"
  r_loadfix[i]=${cell[loadfix]:+-${cell[loadfix]}}
  r_dir[i]=$dir r_prog[i]=${cell[program]} r_args[i]=$args r_lin5[i]=$lin5 r_lin1[i]=$lin1
  r_in[i]=$input r_paths[i]=${cell[paths]}
  folder_paths[$dir]+=${cell[paths]}
  if [[ -z ${folder_seen[$dir]:-} ]]; then
    folder_seen[$dir]=1
    mkdir -p "$work/setup/$dir"
    if [[ -n ${cell[files]} ]]; then
      IFS=',' read -r -a recipes <<< "${cell[files]}"
      for recipe in "${recipes[@]}"; do
        make_file "$work/setup/$dir/${recipe%%=*}" "${recipe#*=}"
      done
    fi
  fi
  unset cell
done

# The expected results: the Linux programs in copies of the folders, once
# with the arguments of the handle paths and once with those of DOS 1.
set -f
for kind in 5 1; do
  cp -r "$work/setup" "$work/linux/$kind"
  mkdir -p "$work/linux/io$kind"
  for i in "${!rows[@]}"; do
    if [[ $kind == 5 ]]; then linux=${r_lin5[i]}; else linux=${r_lin1[i]}; fi
    args=${linux%%<<*}
    linux_in=$(trim "${linux#*<<}")
    program=${linux_program[${r_prog[i]}]}
    if [[ $(trim "$args") == '!short' ]]; then
      { printf '' | "$program" | head -1; printf 'Not enough memory!\r\n'; } > "$work/linux/io$kind/$i.con"
      echo 1 > "$work/linux/io$kind/$i.st"
      continue
    fi
    if [[ $(trim "$args") == '!nostdout' ]]; then
      { "$program" --version 2>&1
        printf 'Output file name required: DOS 1 has no standard output!\r\n'; } > "$work/linux/io$kind/$i.con"
      echo 1 > "$work/linux/io$kind/$i.st"
      continue
    fi
    # shellcheck disable=SC2086
    (cd "$work/linux/$kind/${r_dir[i]}" &&
     printf -- "$linux_in" | "$program" $args > "$work/linux/io$kind/$i.con" 2> "$work/linux/io$kind/$i.err"
     echo $? > "$work/linux/io$kind/$i.st")
  done
done
set +f

declare -A root_drive=([5]=D [3]=G [2]=E [1]=F)
mkdir -p "$work/setup/ROOT"

# One batch per version path: every case in a folder of its own copy,
# standard input from a file, the console into a file, the exit status
# written by IF ERRORLEVEL (appended: DOSBox creates the file of a
# redirection even when the IF is false).
for version in 5 3 2 1; do
  cp -r "$work/setup" "$work/drive/V$version"
  batch=$work/drive/V$version.BAT
  : > "$batch"
  for i in "${!rows[@]}"; do
    [[ ${r_paths[i]} == *$version* ]] || continue
    io="C:\\IO\\V${version}R$i"
    in=${r_in[i]}
    [[ $version == 1 ]] && in="$in\\032"
    printf -- "$in" > "$work/drive/IO/V${version}R$i.IN"
    input_from="$io.IN"
    [[ -n ${r_nul[i]} ]] && input_from=NUL
    program=${dos_program[${r_prog[i]}]}
    drive=${root_drive[$version]}
    if [[ ${r_dir[i]} == ROOT ]]; then
      args=${r_args[i]//@/}
      folder="$drive:"
    else
      dos_dir=${r_dir[i]//\//\\}
      args=${r_args[i]//@/\\V$version\\$dos_dir}
      folder="C:"$'\r\n'"CD \\V$version\\$dos_dir"
    fi
    args=${args//#/$drive}
    args=${args//\\t/$'\t'}
    {
      printf '%s\r\n' "$folder"
      [[ -n ${r_loadfix[i]} ]] && printf 'LOADFIX %s > NUL\r\n' "${r_loadfix[i]}"
      printf 'C:\\%s.COM %s < %s > %s.CON\r\n' "$program" "$args" "$input_from" "$io"
      # From a current directory of 76 characters on, DOSBox's shell
      # writes nothing through a redirection; CD keeps the exit status.
      [[ ${r_dir[i]} == */* ]] && printf 'CD \\\r\n'
      printf 'IF ERRORLEVEL 1 ECHO 1 >> %s.ST\r\n' "$io"
      printf 'IF NOT ERRORLEVEL 1 ECHO 0 >> %s.ST\r\n' "$io"
      printf 'IF ERRORLEVEL 2 ECHO 2 >> %s.ST\r\n' "$io"
      [[ -n ${r_loadfix[i]} ]] && printf 'LOADFIX -F > NUL\r\nMEM > %s.MEM\r\n' "$io"
    } >> "$batch"
  done
  printf 'C:\r\nCD \\\r\n' >> "$batch"
done

cat > "$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
[cpu]
core=auto
cycles=max
[autoexec]
mount c "$work/drive"
mount d "$work/drive/V5/ROOT"
mount e "$work/drive/V2/ROOT"
mount f "$work/drive/V1/ROOT"
mount g "$work/drive/V3/ROOT"
c:
CALL C:\\V5.BAT
ver set 3 30
CALL C:\\V3.BAT
ver set 2 0
CALL C:\\V2.BAT
ver set 1 0
CALL C:\\V1.BAT
exit
CONF

# A run whose data never ends (an input that gives no end) would fill the
# disk of the build machine: no file DOSBox writes may grow past 64 MiB,
# sixty times the largest one expected.
(ulimit -f 65536
 SDL_VIDEODRIVER=dummy exec timeout 900 dosbox -conf "$work/dosbox.conf" -exit > "$work/dosbox.log" 2>&1)
status=$?
if [[ $status -ne 0 ]]; then
  fail "DOSBox ended with status $status (see $work/dosbox.log)"
fi

# A file the run wrote, as DOS 1 leaves it: whole records, the last one
# filled up with code 26.
padded() {
  local size fill
  size=$(stat -c %s "$1")
  fill=$(( (128 - size % 128) % 128 ))
  cat "$1"
  [[ $fill -gt 0 ]] && head -c "$fill" /dev/zero | tr '\0' '\032'
}

# Under DOS 1 a Backspace typed after a character of a name is wiped off
# the screen with a blank and a back step.  DOSBox echoes no key read from
# a redirected input, so its console's file holds those two alone: the
# count of them that the typed names call for (the lines answering the
# prompts, each ended by CR, LF, CR LF or code 26).
erasures_typed() { # keys prompts
  local keys=$1 lines=$2 length=0 count=0 previous= c i
  for ((i = 0; i < ${#keys} && lines > 0; ++i)); do
    c=${keys:i:1}
    case $c in
      $'\n') [[ $previous == $'\r' ]] || { lines=$((lines - 1)); length=0; } ;;
      $'\r' | $'\032') lines=$((lines - 1)); length=0 ;;
      $'\b') [[ $length -gt 0 ]] && { length=$((length - 1)); count=$((count + 1)); } ;;
      *) length=$((length + 1)) ;;
    esac
    previous=$c
  done
  echo "$count"
}

# Files of a folder, names in capitals, the printer's stand-ins left out.
listing() {
  (cd "$1" && for f in *; do [[ -e $f ]] && echo "${f^^}"; done) | grep -v '^SCRATCH' | sort
}

checked=0
for version in 5 3 2 1; do
  kind=5
  [[ $version == 1 ]] && kind=1
  for i in "${!rows[@]}"; do
    [[ ${r_paths[i]} == *$version* ]] || continue
    what="DOS $version, case $i (${r_dir[i]}: ${r_prog[i]} ${r_args[i]})"
    got=$work/drive/IO/V${version}R$i
    expected_console=$work/linux/io$kind/$i.con
    console=$got.CON
    if [[ $version == 1 && -z ${r_nul[i]} ]]; then
      printf -v keys -- "${r_in[i]}"
      erasures=$(erasures_typed "$keys" "$(grep -ac 'Enter file descriptor' "$expected_console")")
      if [[ $erasures -gt 0 ]]; then
        LC_ALL=C sed -z 's/ \x08//g' "$got.CON" > "$got.UNERASED"
        console=$got.UNERASED
        erased=$(( ($(stat -c %s "$got.CON") - $(stat -c %s "$console")) / 2 ))
        [[ $erased -eq $erasures ]] ||
          fail "$what: $erased characters wiped off the console, $erasures expected"
      fi
    fi
    if ! cmp -s "$console" "$expected_console"; then
      fail "$what: the console differs from Linux's"
      diff <(od -An -c "$expected_console") <(od -An -c "$console" 2>/dev/null) | head -8
    fi
    expected_status=$(cat "$work/linux/io$kind/$i.st")
    [[ $version == 1 ]] && expected_status=0
    got_status=$(tr -d '\r' < "$got.ST" 2>/dev/null | sort | tail -1)
    [[ $got_status == "$expected_status" ]] ||
      fail "$what: exit status '${got_status}', expected $expected_status"
    if [[ -n ${r_loadfix[i]} ]] && ! grep -q 'free conventional memory' "$got.MEM" 2>/dev/null; then
      fail "$what: MEM after the run does not report the free memory"
    fi
    checked=$((checked + 1))
  done
  # Every folder that a case of this path ran in ends as the Linux runs
  # left it.
  for dir in "${!folder_seen[@]}"; do
    [[ ${folder_paths[$dir]} == *$version* ]] || continue
    [[ $(listing "$work/linux/$kind/$dir") == "$(listing "$work/drive/V$version/$dir")" ]] || {
      fail "DOS $version, folder $dir: files $(listing "$work/drive/V$version/$dir" | tr '\n' ' ')" \
           "where Linux left $(listing "$work/linux/$kind/$dir" | tr '\n' ' ')"
      continue
    }
    for f in $(listing "$work/linux/$kind/$dir"); do
      linux_file=$(cd "$work/linux/$kind/$dir" && for g in *; do [[ ${g^^} == "$f" ]] && echo "$g"; done)
      expected=$work/linux/$kind/$dir/$linux_file
      dos_file=$(cd "$work/drive/V$version/$dir" && for g in *; do [[ ${g^^} == "$f" ]] && echo "$g"; done)
      actual=$work/drive/V$version/$dir/$dos_file
      if [[ $version == 1 ]] && ! cmp -s "$expected" "$work/setup/$dir/$f" 2>/dev/null; then
        cmp -s <(padded "$expected") "$actual" ||
          fail "DOS 1, $dir/$f is not Linux's file in whole records filled with code 26"
      else
        cmp -s "$expected" "$actual" || fail "DOS $version, $dir/$f differs from Linux's"
      fi
    done
  done
done

# The packed text that GLYPHPAK wrote (PK.TXT in the folders PACK*),
# unpacked by the Linux glyphunpack, gives back the file it packed: under
# DOS 1 too, whose last record ends in code 26 after the text.
unpacked=0
for version in 5 3 2 1; do
  for dir in "${!folder_seen[@]}"; do
    [[ $dir == PACK* && ${folder_paths[$dir]} == *$version* && -f $work/drive/V$version/$dir/PK.TXT ]] ||
      continue
    rm -rf "$work/unpack" && mkdir "$work/unpack"
    if ! (cd "$work/unpack" && "$linux_glyphunpack" "$work/drive/V$version/$dir/PK.TXT" > /dev/null); then
      fail "DOS $version, $dir/PK.TXT: the Linux glyphunpack refuses it"
    elif ! cmp -s "$work/unpack/S.BIN" "$work/setup/$dir/S.BIN"; then
      fail "DOS $version, $dir/PK.TXT: the Linux glyphunpack gives another file"
    fi
    unpacked=$((unpacked + 1))
  done
done

echo "$checked runs checked in DOSBox against the Linux programs, $unpacked packed texts unpacked on Linux, $failures failures."
[[ $failures -eq 0 ]]
