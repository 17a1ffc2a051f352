/*
 * Stores a clip as float samples, builds it up by adding other clips, and measures and reshapes it
 * in place. Times in seconds become frame indices through frameAt(), while mixLooped() takes a
 * frame directly. normalisePeak() derives its gain from the peak at that moment, so later mixing
 * or filtering can shift the level it set.
 */
#include "tools/sfxgen/Signal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/sfxgen/OnePole.h"

namespace orchard {

Signal::Signal(int sampleRate, std::size_t frames) : m_sampleRate(sampleRate), m_samples(frames) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("sample rate must be positive");
    }
}

double Signal::seconds() const {
    return static_cast<double>(m_samples.size()) / m_sampleRate;
}

std::size_t Signal::frameAt(double seconds) const {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * m_sampleRate));
}

void Signal::mix(const Signal& part, double atSeconds, double gain) {
    if (part.m_sampleRate != m_sampleRate) {
        throw std::invalid_argument("cannot mix clips of different sample rates");
    }
    const std::size_t start = frameAt(atSeconds);
    // The clip grows to fit the part, and resize fills the new frames with zeros, so the addition
    // below starts from silence there.
    if (m_samples.size() < start + part.size()) {
        m_samples.resize(start + part.size());
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        m_samples[start + i] += static_cast<float>(part.m_samples[i] * gain);
    }
}

void Signal::mixLooped(const Signal& part, std::size_t atFrame, double gain) {
    if (part.m_sampleRate != m_sampleRate) {
        throw std::invalid_argument("cannot mix clips of different sample rates");
    }
    if (m_samples.empty()) {
        return;
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        // The length never changes here: in a 10-frame loop, a 4-frame part placed at frame 8
        // lands on 8, 9, 0 and 1.
        m_samples[(atFrame + i) % m_samples.size()] += static_cast<float>(part.m_samples[i] * gain);
    }
}

double Signal::peak() const {
    double loudest = 0.0;
    for (const float s : m_samples) {
        loudest = std::max(loudest, static_cast<double>(std::abs(s)));
    }
    return loudest;
}

double Signal::rms() const {
    if (m_samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float s : m_samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(m_samples.size()));
}

double Signal::mean() const {
    if (m_samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float s : m_samples) {
        sum += s;
    }
    return sum / static_cast<double>(m_samples.size());
}

void Signal::scale(double gain) {
    for (float& s : m_samples) {
        s = static_cast<float>(s * gain);
    }
}

void Signal::normalisePeak(double dbfs) {
    const double loudest = peak();
    // A silent clip has no peak to divide by and stays as it is. For -20 dB and a peak of 0.5, the
    // gain is 0.1 / 0.5 = 0.2.
    if (loudest > 0.0) {
        scale(std::pow(10.0, dbfs / 20.0) / loudest);
    }
}

void Signal::removeDc() {
    OnePole filter(m_sampleRate);
    filter.setCutoff(15.0);
    for (float& s : m_samples) {
        s = filter.highpass(s);
    }
}

void Signal::centre() {
    // One constant shift for the whole clip leaves the step from last sample to first unchanged,
    // unlike removeDc(), whose filter starts from a zero state.
    const auto offset = static_cast<float>(mean());
    for (float& s : m_samples) {
        s -= offset;
    }
}

void Signal::trimTail(double belowPeakDb) {
    const auto threshold = static_cast<float>(peak() * std::pow(10.0, -belowPeakDb / 20.0));
    std::size_t end = m_samples.size();
    // With <=, a silent clip, whose threshold is 0, trims to empty.
    while (end > 0 && std::abs(m_samples[end - 1]) <= threshold) {
        --end;
    }
    m_samples.resize(end);
}

void Signal::fadeEdges(double inSeconds, double outSeconds) {
    const std::size_t n = m_samples.size();
    const std::size_t fadeIn = std::min(frameAt(inSeconds), n);
    const std::size_t fadeOut = std::min(frameAt(outSeconds), n);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        m_samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // Counts back from the end, so the last sample becomes exactly 0.
        m_samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

}  // namespace orchard
