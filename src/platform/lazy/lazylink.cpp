#include "lazylink.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

// The first call of a function: its entry put the slot in r11. Every register that may carry
// an argument (and al, the vector count of a variadic call) is kept while the library is
// loaded, then the call goes on into the real function as if it had been called directly.
asm(".text\n"
    ".globl zorvan_lazy_enter\n"
    ".hidden zorvan_lazy_enter\n"
    ".type zorvan_lazy_enter, @function\n"
    ".p2align 4\n"
    "zorvan_lazy_enter:\n"
    "    pushq %rbp\n"
    "    movq %rsp, %rbp\n"
    "    pushq %rdi\n"
    "    pushq %rsi\n"
    "    pushq %rdx\n"
    "    pushq %rcx\n"
    "    pushq %r8\n"
    "    pushq %r9\n"
    "    pushq %rax\n"
    "    pushq %r10\n"
    "    subq $128, %rsp\n"
    "    movdqu %xmm0, 0(%rsp)\n"
    "    movdqu %xmm1, 16(%rsp)\n"
    "    movdqu %xmm2, 32(%rsp)\n"
    "    movdqu %xmm3, 48(%rsp)\n"
    "    movdqu %xmm4, 64(%rsp)\n"
    "    movdqu %xmm5, 80(%rsp)\n"
    "    movdqu %xmm6, 96(%rsp)\n"
    "    movdqu %xmm7, 112(%rsp)\n"
    "    movq %r11, %rdi\n"
    "    call zorvan_lazy_resolve\n"
    "    movq %rax, %r11\n"
    "    movdqu 0(%rsp), %xmm0\n"
    "    movdqu 16(%rsp), %xmm1\n"
    "    movdqu 32(%rsp), %xmm2\n"
    "    movdqu 48(%rsp), %xmm3\n"
    "    movdqu 64(%rsp), %xmm4\n"
    "    movdqu 80(%rsp), %xmm5\n"
    "    movdqu 96(%rsp), %xmm6\n"
    "    movdqu 112(%rsp), %xmm7\n"
    "    addq $128, %rsp\n"
    "    popq %r10\n"
    "    popq %rax\n"
    "    popq %r9\n"
    "    popq %r8\n"
    "    popq %rcx\n"
    "    popq %rdx\n"
    "    popq %rsi\n"
    "    popq %rdi\n"
    "    popq %rbp\n"
    "    jmp *%r11\n"
    ".size zorvan_lazy_enter, .-zorvan_lazy_enter\n");

// The libraries are dependencies of the installed program: one that cannot be loaded is a
// damaged installation, and the call cannot go on without it.
extern "C" __attribute__((visibility("hidden"), used)) void *zorvan_lazy_resolve(platform::lazy::Slot *slot) noexcept
{
    void *handle = dlopen(slot->library, RTLD_NOW | RTLD_LOCAL);
    void *function = handle ? dlsym(handle, slot->name) : nullptr;
    if (!function) {
        const char *why = dlerror();
        std::fprintf(stderr,
                     "Kavri Zorvan: de functie %s uit de bibliotheek %s kon niet worden geladen (%s). Installeer het"
                     " programma opnieuw.\n",
                     slot->name, slot->library, why ? why : "onbekende fout");
        std::abort();
    }
    __atomic_store_n(&slot->target, function, __ATOMIC_RELEASE);
    return function;
}
