/*
 * Gives each new Lifetime its token and a distinct key, counted from 1 because 0 names no
 * lifetime.
 */
#include "platform/engine/Lifetime.h"

namespace eng {

Lifetime::Lifetime() : m_token(std::make_shared<const int>(0)) {
    static std::uint64_t next = 1;
    m_key = next++;
}

}  // namespace eng
