// Reading and writing descriptors, retrying where a signal interrupts.
#include "Streams.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Windows' read and write take an unsigned int count, and no system moves more than INT_MAX bytes
// in one call: a larger request is made in parts.
unsigned int TransferSize(std::size_t size) {
    return static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
}

} // namespace

std::string SystemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "soubor neexistuje";
    case EACCES:
    case EPERM:
        return "přístup odepřen";
    case EISDIR:
        return "je to adresář";
    case ENOSPC:
        return "na disku není místo";
    case EPIPE:
        return "příjemce výstupu skončil";
    default:
        return std::strerror(error);
    }
}

void OpenClosedStandardDescriptors() noexcept {
#ifndef _WIN32
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is taken, which is this one while the lower ones are open.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != descriptor) {
            ::dup2(null, descriptor);
            ::close(null);
        }
    }
#endif
}

std::size_t TFileSource::Read(char *buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(FDescriptor, buffer, TransferSize(size));
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            throw EStreamError("čtení selhalo: " + SystemErrorText(errno));
    }
}

void TFileSink::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(FDescriptor, bytes.data(), TransferSize(bytes.size()));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw EStreamError("zápis selhal: " + SystemErrorText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void TMessageSink::Write(std::string_view bytes) {
    try {
        FSink.Write(bytes);
    } catch (const EStreamError &) {
        // Nowhere is left to tell it.
    }
}

std::size_t TMemorySource::Read(char *buffer, std::size_t size) {
    const std::size_t count = std::min(size, FBytes.size());
    std::memcpy(buffer, FBytes.data(), count);
    FBytes.remove_prefix(count);
    return count;
}
