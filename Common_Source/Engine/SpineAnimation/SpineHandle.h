#pragma once
// A reference to a pooled SpineAnimation that knows when the instance is
// gone. SpineAnimation::DeleteAll (shutdown, display-mode change) deletes
// every instance; a holder that keeps instances across frames (a chip view, a
// resource counter) keeps SpineHandles, so that afterwards its handles are
// simply empty instead of pointing at freed memory.
//
//   SpineHandle chip = SpineAnimation::Get("chips");
//   if (chip) { chip->reusable = false; chip->Play("1", "stand", true); }
//   ...
//   if (SpineAnimation* a = chip.Get()) { a->Stop(); a->reusable = true; }
//   chip.Reset();
#include <memory>

class SpineAnimation;

class SpineHandle {
public:
    SpineHandle() = default;
    // Implicit, so that the pool's pointers can be stored directly.
    SpineHandle(SpineAnimation* animation); // NOLINT(google-explicit-constructor)

    // The instance, or null when empty or when the instance was deleted.
    SpineAnimation* Get() const { return m_instance.lock().get(); }
    SpineAnimation* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const SpineAnimation* other) const { return Get() == other; }
    bool operator!=(const SpineAnimation* other) const { return Get() != other; }
    void Reset() { m_instance.reset(); }

private:
    std::weak_ptr<SpineAnimation> m_instance;
};
