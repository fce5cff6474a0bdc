// encode_lines_real_mode(bytes, lines, glyphs, echo, end): the line encoder in
// real-mode code for a 386 or later, in a program whose code, data and
// stack share one segment (DS = ES = SS), called as the compiler's 16-bit
// code calls: a 4-byte return address, each argument in a 4-byte slot, of
// which a pointer or a count of lines uses the low half only, the line end
// its two bytes of text and then its size, the result in EAX; EBX, ESI,
// EDI and EBP kept and the direction flag clear.
//
// A group takes three table look-ups and one 32-bit store: the byte in BL,
// the rest of EBX zero, indexes a table of 32-bit entries
// (encode_group_table_set), and the three entries add up to the group's
// four glyphs.  An instruction's operand-size and address-size prefixes
// cost far less than further instructions would.  The 16 groups of a line
// are written out in full and the line's glyphs are copied to the echo
// with one string instruction.  Nothing is read or written outside the
// lines but the line end's second byte, stored where its size is 1.

	.code16
	.intel_syntax noprefix
	.section .text.encode_lines_real_mode,"ax",@progbits

	.set OF_BYTE_0, encode_group_table_set
	.set OF_BYTE_1, encode_group_table_set + 1024
	.set OF_BYTE_2, encode_group_table_set + 2048

	.globl encode_lines_real_mode
	.type encode_lines_real_mode, @function
encode_lines_real_mode:
	push bp
	mov bp, sp
	push si
	push di
	push ebx
	// The arguments: bytes at BP+6, lines at BP+10, glyphs at BP+14, echo
	// at BP+18 and the line end at BP+22, its size at BP+24; lines and
	// echo are kept in their slots.
	mov si, [bp + 6]
	mov di, [bp + 14]
	xor ebx, ebx
	cmp WORD PTR [bp + 10], 0
	je 2f
1:
	// Group k of the line at SI: its four glyphs at DI + 4k.
	k = 0
	.rept 16
	mov bl, [si + 3 * k]
	mov eax, [ebx * 4 + OF_BYTE_0]
	mov bl, [si + 3 * k + 1]
	add eax, [ebx * 4 + OF_BYTE_1]
	mov bl, [si + 3 * k + 2]
	add eax, [ebx * 4 + OF_BYTE_2]
	mov [di + 4 * k], eax
	k = k + 1
	.endr
	add si, 48
	// The echo: the line's 64 glyphs, then the line end; DI ends at the
	// next line of glyphs.
	mov dx, si
	mov si, di
	mov di, [bp + 18]
	mov cx, 16
	rep movsd
	mov ax, [bp + 22]
	mov [di], ax
	add di, [bp + 24]
	mov [bp + 18], di
	mov di, si
	mov si, dx
	dec WORD PTR [bp + 10]
	jnz 1b
2:
	movzx eax, WORD PTR [bp + 18]
	pop ebx
	pop di
	pop si
	pop bp
	retd
	.size encode_lines_real_mode, . - encode_lines_real_mode
