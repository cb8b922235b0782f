// The payload file is named by ZORVIK_SETUP_PAYLOAD at build time and taken byte for byte into read-only data.
#ifdef _WIN32
#define ZORVIK_READ_ONLY_SECTION ".rdata,\"dr\""
#else
#define ZORVIK_READ_ONLY_SECTION ".rodata"
#endif

__asm__(".pushsection " ZORVIK_READ_ONLY_SECTION "\n"
        ".balign 16\n"
        ".globl zorvik_setup_payload_begin\n"
        "zorvik_setup_payload_begin:\n"
        ".incbin \"" ZORVIK_SETUP_PAYLOAD "\"\n"
        ".globl zorvik_setup_payload_end\n"
        "zorvik_setup_payload_end:\n"
        ".popsection\n");
