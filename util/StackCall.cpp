#include "util/StackCall.h"

// cdecl: [ebp+8] routine, [ebp+12] values, [ebp+16] count.
asm(R"(
    .text
    .p2align 4
    .globl _KsCallWithStackArguments
_KsCallWithStackArguments:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    leal 0(,%ecx,4), %eax
    subl %eax, %esp
    andl $-16, %esp
    addl %eax, %esp
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    leal -4(%ebp), %esp
    popl %esi
    popl %ebp
    ret
)");
