#pragma once
// Libraries that only some commands need (scanning, e-mail and web services, barcodes, the
// softphone's codecs, spreadsheets and the older export formats) are loaded when one of their
// functions is first called, not when the program starts: loading them with their own
// dependencies took longer than the rest of the start.
//
// A library's file (lazy/<name>.cpp) defines each function the program calls as a small entry
// that jumps through a slot. The slot starts empty: the first call loads the library by its
// soname, looks the function up, fills the slot and goes on into the real function with the
// caller's arguments untouched (variadic functions included). Later calls jump straight through.
// A function the program starts to use must be added to the library's file, or the link fails.

namespace platform::lazy {

struct Slot {
    void *target;          // the library's function, once resolved
    const char *library;   // its soname
    const char *name;
};

} // namespace platform::lazy

// ZORVAN_LAZY_SONAME, set by the build for each library's file, names the library it loads.
#define ZORVAN_LAZY_FUNCTION(name)                                                                          \
    extern "C" {                                                                                            \
    __attribute__((visibility("hidden"), used))                                                             \
    platform::lazy::Slot zorvan_lazy_slot_##name = {nullptr, ZORVAN_LAZY_SONAME, #name};                    \
    }                                                                                                       \
    asm(".text\n"                                                                                           \
        ".globl " #name "\n"                                                                                \
        ".type " #name ", @function\n"                                                                      \
        ".p2align 4\n" #name ":\n"                                                                          \
        "    movq zorvan_lazy_slot_" #name "(%rip), %r11\n"                                                 \
        "    testq %r11, %r11\n"                                                                            \
        "    jz 1f\n"                                                                                       \
        "    jmp *%r11\n"                                                                                   \
        "1:  leaq zorvan_lazy_slot_" #name "(%rip), %r11\n"                                                 \
        "    jmp zorvan_lazy_enter\n"                                                                       \
        ".size " #name ", .-" #name "\n");
