#pragma once

#include <QKeyEvent>

namespace wm {

// Whether a key press is a held key's repeat. Qt marks the repeats, but on
// X11 it can miss them; the window system then sends each repeat as a release
// and a press of the same key at the same moment, which no hand can do.
class HeldKeys {
  public:
    void released(const QKeyEvent* release)
    {
        m_releasedScanCode = release->nativeScanCode();
        m_releasedAt = release->timestamp();
    }
    bool isRepeat(const QKeyEvent* press) const
    {
        if (press->isAutoRepeat())
            return true;
        return press->timestamp() != 0 && press->timestamp() == m_releasedAt &&
               press->nativeScanCode() == m_releasedScanCode;
    }

  private:
    // The key last released and when.
    quint32 m_releasedScanCode = 0;
    quint64 m_releasedAt = 0;
};

} // namespace wm
