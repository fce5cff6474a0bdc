// Input placed against a page that cannot be read: a kernel that reads
// past its room dies of SIGSEGV.

#include "guarded_input.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace {

constexpr std::size_t GUARDED_SIZE = 1 << 16;
unsigned char *guarded_pages = nullptr;

} // namespace

const unsigned char *place_before_guard(const std::string &data, std::size_t overshoot)
{
    if (guarded_pages == nullptr) {
        void *at = mmap(nullptr, 2 * GUARDED_SIZE, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED || mprotect(static_cast<unsigned char *>(at) + GUARDED_SIZE,
                                         GUARDED_SIZE, PROT_NONE) != 0)
            std::abort();
        guarded_pages = static_cast<unsigned char *>(at);
    }
    if (data.size() + overshoot > GUARDED_SIZE)
        std::abort();
    unsigned char *start = guarded_pages + GUARDED_SIZE - overshoot - data.size();
    std::memcpy(start, data.data(), data.size());
    std::memset(start + data.size(), 0, overshoot);
    return start;
}
