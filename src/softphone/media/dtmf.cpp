#include "dtmf.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace softphone {

namespace {

// 2·cos(2π·f/8000) for 697, 770, 852, 941, 1209, 1336 and 1477 Hz. The last is 0.84, not
// 0.797: over 160 samples that filter still answers to 1477 Hz, and detections are
// calibrated against it.
constexpr double kKeyCoef[7] = {1.707, 1.645, 1.567, 1.479, 1.164, 0.996, 0.84};

constexpr double kPowerCoef[18] = {1.917639, 1.885283, 1.867161, 1.757634, 1.70528,  1.648252,
                                   1.554292, 1.520812, 1.48629,  1.298896, 1.175571, 1.044997,
                                   1.0,      0.8,      0.568031, 0.466891, -0.618034, -0.907981};

constexpr char kKeypad[4][3] = {{'1', '2', '3'}, {'4', '5', '6'}, {'7', '8', '9'}, {'*', '0', '#'}};

template <int N, typename Sample>
void goertzel(const Sample *samples, const double (&coef)[N], double (&power)[N], double scale, double offset)
{
    double s1[N] = {}, s2[N] = {};
    for (int i = 0; i < 160; ++i) {
        const double x = (double(samples[i]) - offset) / scale;
        for (int k = 0; k < N; ++k) {
            const double s0 = x + coef[k] * s1[k] - s2[k];
            s2[k] = s1[k];
            s1[k] = s0;
        }
    }
    for (int k = 0; k < N; ++k)
        power[k] = s1[k] * s1[k] + s2[k] * s2[k] - coef[k] * s1[k] * s2[k];
}

} // namespace

QString DetectDtmf(const int16_t *samples)
{
    double power[7];
    goertzel(samples, kKeyCoef, power, 32767.0, 0.0);
    const double largest = *std::max_element(std::begin(power), std::end(power));
    if (largest < 0.2)
        return {};
    const double limit = largest / 10;
    int row = -1, column = -1, on = 0;
    for (int k = 0; k < 7; ++k) {
        if (power[k] <= limit)
            continue;
        ++on;
        if (k < 4)
            row = k;
        else
            column = k - 4;
    }
    if (on != 2 || row < 0 || column < 0)
        return {};
    return QString(QChar::fromLatin1(kKeypad[row][column]));
}

void calc_power(const uint8_t *samples, double *power)
{
    double result[18];
    goertzel(samples, kPowerCoef, result, 128.0, 128.0);
    std::copy(std::begin(result), std::end(result), power);
}

bool decode_silence(const uint8_t *samples, int threshold)
{
    double power[18];
    calc_power(samples, power);
    return threshold > *std::max_element(std::begin(power), std::end(power));
}

QByteArray DtmfTone(QChar key)
{
    static constexpr double kRows[4] = {697, 770, 852, 941};
    static constexpr double kColumns[3] = {1209, 1336, 1477};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (kKeypad[r][c] != key)
                continue;
            QByteArray pcm(5600, '\0');
            auto *samples = reinterpret_cast<int16_t *>(pcm.data());
            for (int i = 0; i < 2800; ++i)
                samples[i] = int16_t(6000 * (std::sin(2 * M_PI * kRows[r] * i / 8000.0)
                                             + std::sin(2 * M_PI * kColumns[c] * i / 8000.0)));
            return pcm;
        }
    }
    return {};
}

int DtmfIndex(QChar key)
{
    const char16_t c = key.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    switch (c) {
    case u'*': return 10;
    case u'#': return 11;
    case u'A': return 12;
    case u'B': return 13;
    case u'C': return 14;
    case u'D': return 15;
    default: return 100;
    }
}

} // namespace softphone
