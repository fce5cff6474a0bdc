// decode_lines_real_mode(glyphs, lines, bytes, echo, end): the line decoder in
// real-mode code for a 386 or later, in a program whose code, data and
// stack share one segment (DS = ES = SS), called as the compiler's 16-bit
// code calls: a 4-byte return address, each argument in a 4-byte slot, of
// which a pointer or a count of lines uses the low half only, the line end
// its two bytes of text and then its size, the result in EAX; EBX, ESI,
// EDI and EBP kept and the direction flag clear.
//
// A group takes four table look-ups (decode_group_table_set), the
// character in BL with the rest of EBX zero as the index, and one 32-bit
// store; an instruction's operand-size and address-size prefixes cost far
// less than further instructions would.  The store writes a byte past the
// group, which the next group overwrites; after the last line it is the
// one byte written past the output.  The top bytes of a line's groups,
// gathered in ECX, tell whether it holds code 0 or a line feed: if not,
// its echo is its 64 characters copied by one string instruction, else it
// is echoed character by character as echo_any_line does (the other
// characters below GLYPH_BIAS show as themselves either way).  Both bytes
// of a line end are stored, and size of them kept.  Nothing else is read
// or written outside the lines and their echo.

	.code16
	.intel_syntax noprefix
	.section .text.decode_lines_real_mode,"ax",@progbits

	.set OF_CHAR_0, decode_group_table_set
	.set OF_CHAR_1, decode_group_table_set + 1024
	.set OF_CHAR_2, decode_group_table_set + 2048
	.set OF_CHAR_3, decode_group_table_set + 3072

	.globl decode_lines_real_mode
	.type decode_lines_real_mode, @function
decode_lines_real_mode:
	push bp
	mov bp, sp
	push si
	push di
	push ebx
	// The arguments: glyphs at BP+6, lines at BP+10, bytes at BP+14, echo
	// at BP+18 and the line end at BP+22, its size at BP+24.  Lines is
	// counted down in its slot, the end of the echo kept in DX.
	mov si, [bp + 6]
	mov di, [bp + 14]
	mov dx, [bp + 18]
	xor ebx, ebx
	cmp WORD PTR [bp + 10], 0
	je 7f
1:
	xor ecx, ecx
	// Group k of the characters at SI: its three bytes at DI + 3k.
	k = 0
	.rept 16
	mov bl, [si + 4 * k]
	mov eax, [ebx * 4 + OF_CHAR_0]
	mov bl, [si + 4 * k + 1]
	or eax, [ebx * 4 + OF_CHAR_1]
	mov bl, [si + 4 * k + 2]
	or eax, [ebx * 4 + OF_CHAR_2]
	mov bl, [si + 4 * k + 3]
	or eax, [ebx * 4 + OF_CHAR_3]
	mov [di + 3 * k], eax
	or ecx, eax
	k = k + 1
	.endr
	add di, 48
	// The echo of the line at SI, which then moves to the next line; BX
	// keeps the bytes pointer meanwhile.
	mov bx, di
	mov di, dx
	test ecx, 0xFF000000
	jnz 4f
	mov cx, 16
	rep movsd
	jmp 6f
4:
	// Code 0 shows nothing, a line feed shows as the line end.
	mov cx, 64
3:
	lodsb
	cmp al, 10
	jne 5f
	mov ax, [bp + 22]
	mov [di], ax
	add di, [bp + 24]
	jmp 8f
5:
	test al, al
	jz 8f
	stosb
8:
	loop 3b
6:
	mov ax, [bp + 22]
	mov [di], ax
	add di, [bp + 24]
	mov dx, di
	mov di, bx
	xor bx, bx
	dec WORD PTR [bp + 10]
	jnz 1b
7:
	movzx eax, dx
	pop ebx
	pop di
	pop si
	pop bp
	retd
	.size decode_lines_real_mode, . - decode_lines_real_mode
