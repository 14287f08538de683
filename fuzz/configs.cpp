// The deployment configuration files: the game services' ids and the ad units. The first byte
// chooses which file the rest is.
#include "ads/CKoukokuManager.h"
#include "fuzz/FuzzSupport.h"
#include "title/CTsunaguConstants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    if (data[0] & 1) {
        fuzz::WriteResource("Config/fuzz_ads", ".xml", text);
        CKoukokuManager::UnloadAdUnits();
        CKoukokuManager::LoadAdUnits("Config/fuzz_ads");
        CKoukokuManager::Units();
        return 0;
    }
    fuzz::WriteResource("Config/fuzz_game_services", ".xml", text);
    CTsunaguConstants::Unload();
    CTsunaguConstants::Load("Config/fuzz_game_services");
    int configured = 0;
    for (const std::string& name : CTsunaguConstants::Names()) {
        const std::string& id = CTsunaguConstants::Id(name);
        if (id.empty()) continue;
        ++configured;
        // Every configured id leads back to its own constant: ids are unique.
        if (CTsunaguConstants::NameForId(id) != name) fuzz::Fail("two constants share an id");
    }
    if (configured != CTsunaguConstants::ConfiguredCount())
        fuzz::Fail("the configured count is wrong");
    return 0;
}
