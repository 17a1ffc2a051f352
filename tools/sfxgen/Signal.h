#pragma once

#include <cstddef>
#include <vector>

namespace orchard {

// A mono clip of float samples (full scale is ±1) at a fixed sample rate,
// with the mixing and finishing steps every sound goes through.
class Signal {
public:
    explicit Signal(int sampleRate, std::size_t frames = 0);

    [[nodiscard]] int sampleRate() const { return m_sampleRate; }
    [[nodiscard]] std::size_t size() const { return m_samples.size(); }
    [[nodiscard]] double seconds() const;
    [[nodiscard]] const std::vector<float>& samples() const { return m_samples; }
    float& operator[](std::size_t frame) { return m_samples[frame]; }
    float operator[](std::size_t frame) const { return m_samples[frame]; }

    [[nodiscard]] std::size_t frameAt(double seconds) const;

    // Adds `part` starting `atSeconds` in, growing this clip to fit.
    void mix(const Signal& part, double atSeconds, double gain = 1.0);
    // Adds `part` starting at `atFrame`; what runs past the end wraps round to
    // the start, so a looping clip has no seam.
    void mixLooped(const Signal& part, std::size_t atFrame, double gain = 1.0);

    [[nodiscard]] double peak() const;
    [[nodiscard]] double rms() const;
    [[nodiscard]] double mean() const;

    void scale(double gain);
    // Scales so the loudest sample sits at `dbfs` (for example -3).
    void normalisePeak(double dbfs);
    // High-pass far below hearing: takes out any offset without touching the
    // sound.
    void removeDc();
    // Subtracts the average; keeps a loop seamless where a filter would not.
    void centre();
    // Drops the trailing part quieter than `belowPeakDb` under the peak, so
    // a clip's length is how long it is heard.
    void trimTail(double belowPeakDb);
    // Short linear fades so the first and last samples are silent.
    void fadeEdges(double inSeconds, double outSeconds);

private:
    int m_sampleRate;
    std::vector<float> m_samples;
};

}  // namespace orchard
