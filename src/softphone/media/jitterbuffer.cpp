#include "jitterbuffer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace softphone {

int TJitterBuffer::GetCount() const
{
    return int(std::count_if(std::begin(m_slots), std::end(m_slots), [](const Slot &s) { return s.size != 0; }));
}

int TJitterBuffer::GetMin() const
{
    // Sequence number 0 is a real packet (a sender's first), so "none found yet" is kept
    // apart from the smallest number found.
    bool found = false;
    int min = 0;
    for (const Slot &s : m_slots)
        if (s.size != 0 && (!found || s.seqNo < min)) {
            min = s.seqNo;
            found = true;
        }
    return min;
}

int TJitterBuffer::GetIndex(int seqNo) const
{
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[i].size != 0 && m_slots[i].seqNo == seqNo)
            return i;
    return kSlots - 1;
}

void TJitterBuffer::clear()
{
    for (Slot &s : m_slots)
        s.size = 0;
}

void TJitterBuffer::PutBuffer(const uint8_t *frame, int size, int seqNo)
{
    size = std::clamp(size, 0, kSlotBytes);
    FSize = size;
    if (size == 0)
        return;
    const auto store = [&](Slot &slot) {
        slot.seqNo = seqNo;
        slot.size = size;
        std::memcpy(slot.data, frame, size_t(size));
    };
    if (seqNo < FLastSeqNo - 10) {
        // The sender restarted, or its 16-bit counter wrapped: start over.
        clear();
        FLastSeqNo = 0;
        store(m_slots[0]);
    } else {
        if (seqNo <= FLastSeqNo)
            return;
        if (FLastSeqNo == 0)
            FLastSeqNo = seqNo - 1;
        if (GetCount() == 0) {
            store(m_slots[0]);
        } else {
            for (Slot &s : m_slots)
                if (s.size != 0 && s.seqNo < seqNo - 3)
                    s.size = 0;
            const bool duplicate = std::any_of(std::begin(m_slots), std::end(m_slots),
                                               [&](const Slot &s) { return s.size != 0 && s.seqNo == seqNo; });
            if (!duplicate) {
                Slot *target = nullptr;
                for (Slot &s : m_slots) {
                    if (s.size == 0) {
                        target = &s;
                        break;
                    }
                }
                if (!target) {
                    target = &m_slots[0];
                    for (Slot &s : m_slots)
                        if (s.seqNo < target->seqNo)
                            target = &s;
                }
                store(*target);
            }
        }
    }
    FLastSeqNo = std::max(FLastSeqNo, seqNo - 4);
}

int TJitterBuffer::GetBuffer(uint8_t *frame)
{
    const int count = GetCount();
    if (count == 0)
        return 0;
    const int min = GetMin();
    if (count < kSlots && FLastSeqNo != 0 && min != FLastSeqNo + 1)
        return 0;   // the missing packet is awaited
    Slot &slot = m_slots[GetIndex(min)];
    const int size = slot.size;
    std::memcpy(frame, slot.data, size_t(size));
    slot.size = 0;
    FLastSeqNo = slot.seqNo;
    return size;
}

} // namespace softphone
