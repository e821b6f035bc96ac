/*
 * Formats text and numbers into a fixed buffer and hands it to write(2). The formatters send each
 * character through Put, which flushes when the buffer is full, so output longer than the buffer
 * still comes out in order. The first failed write clears _ok for good; later text is still
 * accepted but dropped.
 */
#include "engine/crash/SignalSafeWriter.h"

#include <cerrno>
#include <unistd.h>

namespace engine {

void SignalSafeWriter::Put(char c) {
    if (_used == sizeof _buffer) Flush();
    _buffer[_used++] = c;
}

SignalSafeWriter& SignalSafeWriter::Text(std::string_view text) {
    for (char c : text) Put(c);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::Decimal(std::int64_t value) {
    char digits[24];
    int n = 0;
    // Through the unsigned value, so the most negative number prints too.
    std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) Put('-');
    while (n) Put(digits[--n]);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::Hex(std::uint64_t value, int minDigits) {
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value);
    for (int pad = minDigits - n; pad > 0; --pad) Put('0');
    while (n) Put(digits[--n]);
    return *this;
}

bool SignalSafeWriter::Flush() {
    std::size_t at = 0;
    while (_ok && at < _used) {
        const ssize_t wrote = write(_fd, _buffer + at, _used - at);
        if (wrote > 0) at += std::size_t(wrote);
        else if (wrote < 0 && errno == EINTR)
            continue;
        else
            _ok = false;
    }
    // Emptied after a failure too, so Put has room again and never stores past the buffer.
    _used = 0;
    return _ok;
}

}  // namespace engine
