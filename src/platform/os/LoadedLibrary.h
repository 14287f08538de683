#pragma once
#include <string>

namespace eng {

// A library the app loads when it first needs it rather than at start: its calls are looked
// up by name and kept for the rest of the run.
class LoadedLibrary {
  public:
    // Loads FILE; false (logged with WHAT, the feature it serves) when it cannot be had.
    bool Load(const char* file, const char* what);
    // Looks up NAME into CALL; the first name not found is remembered for Complete().
    template <class Call>
    void Find(const char* name, Call& call) {
        call = reinterpret_cast<Call>(Lookup(name));
        if (!call && m_missing.empty()) m_missing = name;
    }
    // True when every call was found; otherwise logs the first missing one.
    bool Complete() const;

  private:
    void* Lookup(const char* name) const;
    void* m_handle = nullptr;
    std::string m_file, m_what, m_missing;
};

}  // namespace eng
