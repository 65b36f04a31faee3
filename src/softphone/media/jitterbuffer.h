#pragma once

#include <cstdint>

namespace softphone {

// Four slots of decoded audio, ordered by RTP sequence number. Playback is driven by
// arrival: a frame comes out when it directly follows the last one played, or when four
// frames wait (a lost packet costs at most that long). Used on one thread only.
class TJitterBuffer final {
public:
    static constexpr int kSlots = 4;
    static constexpr int kSlotBytes = 1024;

    void PutBuffer(const uint8_t *frame, int size, int seqNo);
    // Copies the next frame out; its size, or 0 when none is due.
    int GetBuffer(uint8_t *frame);
    int GetCount() const;
    int GetMin() const;
    int LastSeqNo() const { return FLastSeqNo; }

private:
    struct Slot {
        int seqNo = 0;
        int size = 0;
        uint8_t data[kSlotBytes];
    };
    int GetIndex(int seqNo) const;
    void clear();

    Slot m_slots[kSlots]{};
    int FSize = 0;
    int FLastSeqNo = 0;
};

} // namespace softphone
