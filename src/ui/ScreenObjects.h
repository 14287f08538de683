#pragma once
// What a screen's components do with its objects by name, the same on every screen: find an
// object or a component on it, with a miss written to the log under the screen's name and
// skipped by the caller; set a text; set a scale at once.
#include <string>

#include "platform/engine/World.h"

class ScreenObjects {
  public:
    // SCREEN names the screen in log lines ("picture-card screen").
    explicit constexpr ScreenObjects(const char* screen) : m_screen(screen) {}

    // The component T on the object NAME, or nullptr (logged) when either is missing.
    template <class T>
    T* ComponentOn(const char* name) const {
        eng::GameObject* o = eng::Find(name);
        T* component = o ? o->GetComponent<T>() : nullptr;
        if (!component) LogMissing(name, o != nullptr);
        return component;
    }
    // The object NAME, or nullptr (logged).
    eng::GameObject* ObjectNamed(const char* name) const;
    void LogMissing(const char* name, bool objectFound) const;
    // The text of the text widget on NAME (logged when there is none).
    void SetText(const char* name, const std::string& text) const;
    // Sets the scale at once, stopping a running scale tween that would undo it.
    void ScaleNow(const char* name, eng::Vec3 scale) const;

  private:
    const char* m_screen;
};
