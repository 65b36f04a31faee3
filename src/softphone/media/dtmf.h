#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace softphone {

// In-band key detection over one 20 ms frame (160 samples): the key ("0"-"9", "*", "#")
// or an empty text. Frames are judged one by one; debouncing is the caller's.
QString DetectDtmf(const int16_t *samples);

// The power of one frame of 160 unsigned 8-bit samples (midpoint 128) at the eighteen
// frequencies of the tone-power bank, in table order.
void calc_power(const uint8_t *samples, double *power);
// True when the threshold is greater than the largest of the eighteen powers.
bool decode_silence(const uint8_t *samples, int threshold);

// The key tone played into a call for in-band keys: 350 ms (5600 bytes of 8 kHz 16-bit
// samples) of the key's row and column frequencies; empty for a character that is no key.
QByteArray DtmfTone(QChar key);

// The RFC 2833 event of a key: 0-9, "*" 10, "#" 11, "A"-"D" 12-15; 100 for any other.
int DtmfIndex(QChar key);

} // namespace softphone
