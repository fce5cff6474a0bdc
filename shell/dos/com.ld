/* A tiny-model .COM file: one segment, the program segment prefix in its
   first 100h bytes, the file loaded right after it, the uninitialised data
   past the end of the file and the stack at the top of the segment. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

command_tail = 0x80;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.entry))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    /* Dynamic initialisers would never run: there must be none. */
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    __bss_start = .;
    .bss : { *(.bss .bss.*) *(COMMON) }
    __bss_end = .;
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) *(.dtors*) }
}

ASSERT(SIZEOF(.init_array) == 0, "static initialisers are not run in a .COM file")
/* Room for the stack, which starts at the top of the segment. */
ASSERT(__bss_end <= 0xF000, "code and data leave less than 4 KiB for the stack")
