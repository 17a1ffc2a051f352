#pragma once

namespace orchard {

// The display the game draws to, and the frame-rate settings the game asks
// for. Backends report the size and refresh rate and honour the rest.
class Screen {
public:
    // The widest shape the game lays itself out for: a tablet held upright,
    // 3 : 4. A wider output (a landscape window) shows the game in a centred
    // frame of that shape with bars at its sides; narrower ones, up to the
    // tallest phone, are filled whole.
    static constexpr float kWidestAspect = 3.0f / 4.0f;

    // Where the game draws on an output, in output pixels from its top-left.
    struct Frame {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        constexpr bool operator==(const Frame&) const = default;
    };
    static Frame FrameFor(int outputWidth, int outputHeight);

    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static Screen& Current();

    static int width() { return Current().m_width; }
    static int height() { return Current().m_height; }
    static int refreshRate() { return Current().m_refreshRate; }
    // Dots per inch of the display (160: one pixel per density-independent
    // pixel).
    static float dpi() { return Current().m_dpi; }
    // Frames per second the game wants; -1 lets the platform decide.
    static int targetFrameRate() { return Current().m_targetFrameRate; }
    static void setTargetFrameRate(int fps) { Current().m_targetFrameRate = fps; }
    // 0 turns vertical sync off, 1 waits for every refresh.
    static int vSyncCount() { return Current().m_vSyncCount; }
    static void setVSyncCount(int count) { Current().m_vSyncCount = count; }

    void setSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    void setRefreshRate(int hz) { m_refreshRate = hz; }
    void setDpi(float dpi) { m_dpi = dpi; }

private:
    int m_width = 720;
    int m_height = 1280;
    int m_refreshRate = 60;
    float m_dpi = 160;
    int m_targetFrameRate = -1;
    int m_vSyncCount = 1;
    Screen* m_previous;
};

}  // namespace orchard
